/*
 * Drives the banner manager through a small two-scene world and checks what it asked of the ad
 * service. The fixture installs services that write to a temporary directory, then loads scene A,
 * whose manager the tests use through a raw pointer. Calls on that manager, or on the ad service
 * directly, leave request lines in ads.jsonl, which adsLog() reduces to short strings. Tests
 * compare those strings, the manager's own list of views and the captured log. Scene B holds a
 * second pair of managers, for the test of what survives a load.
 */
#include "engine/core/SceneObject.h"
#include "engine/app/AppServices.h"
#include "game/GameTypes.h"
#include "game/ads/AdsController.h"
#include "game/ads/BannerAdManager.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::SceneObject;
using game::AdsController;
using game::BannerAdManager;

// Member order matters at teardown: the destructor body uninstalls the services first, then the
// members go in reverse, so the services are destroyed before the world and the directory they
// write to goes last.
struct BannerAdManagerTest : ::testing::Test {
    BannerAdManagerTest() {
        game::registerGameTypes();
        engine::ServicesOptions options;
        options.dataDirectory = dir.path;
        services = std::make_unique<engine::Services>(options);
        engine::AppServices::install(w.engine, *services);
        // Managers sit on root objects: keeping them across loads applies to roots only.
        w.scene("A", [] {
            SceneObject* bm = SceneObject::create("BannerAdManager");
            bm->addComponent<BannerAdManager>();
            SceneObject::create("AdsController")->addComponent<AdsController>();
            SceneObject::create("ContentA");
        });
        // Loading B after A brings in a second copy of both managers, while ContentB is an
        // ordinary object that belongs to B alone.
        w.scene("B", [] {
            SceneObject::create("BannerAdManager")->addComponent<BannerAdManager>();
            SceneObject::create("AdsController")->addComponent<AdsController>();
            SceneObject::create("ContentB");
        });
        // A fatal ASSERT cannot be used in a constructor, so a failed load is recorded here and
        // the test still runs, possibly with a null manager.
        EXPECT_TRUE(w.loadNow("A"));
        w.frame();
        manager = BannerAdManager::Instance.get();
    }
    ~BannerAdManagerTest() override { engine::AppServices::uninstall(); }

    /// Every request line of ads.jsonl as its kind and placement: "banner_show 2".
    std::vector<std::string> adsLog() const {
        std::vector<std::string> out;
        for (const std::string& line : services_test::readLines(dir.path / "ads.jsonl")) {
            // Text search, not a JSON parser: the key must be followed directly by its colon, and
            // the value ends at the next comma or closing brace. For "placement":2 the key has 9
            // characters, so the value starts 9 + 3 = 12 past the match, the 3 being two quotes
            // and the colon. A missing key gives an empty string.
            auto field = [&](const std::string& key) {
                const std::size_t at = line.find("\"" + key + "\":");
                if (at == std::string::npos) return std::string();
                std::size_t start = at + key.size() + 3, end = line.find_first_of(",}", start);
                std::string v = line.substr(start, end - start);
                if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
                return v;
            };
            const std::string kind = field("kind");
            if (kind == "policy" || kind == "event") continue; // requests only
            const std::string placement = field("placement");
            out.push_back(placement.empty() ? kind : kind + " " + placement);
        }
        return out;
    }

    services_test::TempDir dir;
    testing_support::TestWorld w;
    std::unique_ptr<engine::Services> services;
    BannerAdManager* manager = nullptr;
};

// The second ShowBanner(2) logs a show without a create, so the view is reused. The list keeps the
// order of first use, which is why placement 2 sits at index 0 and placement 0 at index 1.
TEST_F(BannerAdManagerTest, OneBannerViewPerPlacementCreatedOnFirstUse) {
    ASSERT_NE(manager, nullptr);
    manager->HideAllBanner(); // nothing requested yet: nothing happens
    EXPECT_TRUE(adsLog().empty());
    manager->ShowBanner(2);
    manager->ShowBanner(2);
    manager->ShowBanner(0);
    EXPECT_EQ(adsLog(), (std::vector<std::string>{"banner_create", "banner_show 2", "banner_show 2", "banner_create",
                                                  "banner_show 0"}));
    ASSERT_EQ(manager->bannerObjects.size(), 2u);
    EXPECT_EQ(manager->bannerObjects[0].sceneIndex, 2);
    EXPECT_EQ(manager->bannerObjects[1].sceneIndex, 0);
}

// One HideAllBanner call logs a hide for both views, in the order they were created. The final
// show has no banner_create before it, since the view of placement 0 was hidden and not destroyed.
TEST_F(BannerAdManagerTest, PauseAndResumePlacements) {
    manager->ShowBanner(0);
    // Paused: interstitial 2, then banner 2 on top of banner 0.
    services->ads.showInterstitial(2);
    manager->ShowBanner(2);
    // Resumed: hide all banners, then banner 0.
    manager->HideAllBanner();
    manager->ShowBanner(0);
    EXPECT_EQ(adsLog(), (std::vector<std::string>{"banner_create", "banner_show 0", "interstitial 2", "banner_create",
                                                  "banner_show 2", "banner_hide 0", "banner_hide 2", "banner_show 0"}));
    EXPECT_EQ(services->ads.bannerPlacement(manager->bannerObjects[0].bannerObject), 0);
    EXPECT_FALSE(services->ads.bannerPlacement(manager->bannerObjects[1].bannerObject).has_value());
}

// The entry already claims placement 6 but has -1 as its banner object. ShowBanner finds it, sends
// no request and adds no second entry.
TEST_F(BannerAdManagerTest, EmptyEntryShowsNothingAndIsNeverReplaced) {
    manager->bannerObjects.push_back({6, -1});
    manager->ShowBanner(6);
    EXPECT_TRUE(adsLog().empty());
    EXPECT_EQ(manager->bannerObjects.size(), 1u);
}

TEST_F(BannerAdManagerTest, EventsAreLoggedByTheirHandlers) {
    manager->ShowBanner(0);
    services->ads.showInterstitial(2);
    // Two frames run before the counts are read, which gives the events time to reach the
    // handlers.
    w.frame(2);
    EXPECT_EQ(w.log.count("BannerAdManager: banner shown"), 1u);
    EXPECT_EQ(w.log.count("BannerAdManager: interstitial shown"), 1u);
    services->ads.closeOverlay();
    w.frame(2);
    EXPECT_EQ(w.log.count("BannerAdManager: interstitial closed"), 1u);
}

TEST_F(BannerAdManagerTest, ManagersPersistAndLaterDuplicatesDestroyThemselves) {
    AdsController* facade = AdsController::Instance.get();
    ASSERT_NE(facade, nullptr);
    manager->ShowBanner(2);
    engine::SceneManager::load("B");
    w.frame(2);
    EXPECT_EQ(engine::SceneManager::activeName(), "B");
    EXPECT_EQ(BannerAdManager::Instance.get(), manager);
    EXPECT_EQ(AdsController::Instance.get(), facade);
    // The view made in scene A is still listed, so the manager kept its state as well as its
    // identity.
    EXPECT_EQ(manager->bannerObjects.size(), 1u);
    // ContentA or a surviving duplicate would raise this count above 3.
    EXPECT_EQ(engine::SceneObject::findAllWithTag("Untagged").size(), 3u); // two managers and ContentB
    EXPECT_TRUE(facade->invoke("DestroyRectangle"));
    // The duplicate subscribed nothing: one event, one line.
    manager->ShowBanner(0);
    w.frame(2);
    // The log still holds the line from ShowBanner(2) before the load, so this show makes the
    // second. A second subscriber would push the count past 2.
    EXPECT_EQ(w.log.count("BannerAdManager: banner shown"), 2u);
}

} // namespace
