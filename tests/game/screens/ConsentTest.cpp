// The consent screen: asked once, the answer stored and given to the ad mediation, the next scene of
// the build after 10 s of real time whatever the time scale.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/StoredKeys.h"
#include "game/screens/UserConsentManager.h"
#include "tests/game/screens/MenuWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneManager;
using engine::SceneObject;
using engine::StoredSettings;
using game::UserConsentManager;
namespace keys = game::keys;

// Registers three scenes, two of them with the same consent objects. They differ only in their
// place in the build list, which is what the screen goes by.
struct ConsentWorld : menu_test::MenuWorld {
    explicit ConsentWorld(engine::AdPolicy policy = engine::AdPolicy::Fill) : MenuWorld(policy) {
        auto build = [] {
            SceneObject* panel = SceneObject::create("TermsPanel");
            panel->setActive(false);
            SceneObject::create("Consent")->addComponent<UserConsentManager>()->TermsPanel = panel;
        };
        w.scene("Consent", build);
        w.scene("Main Menu", [] {});
        w.scene("Elsewhere", build);
        // The order matters: Consent gets index 0 and Main Menu follows it as the next scene,
        // while Elsewhere gets index 2.
        SceneManager::setBuildList({"Consent", "Main Menu", "Elsewhere"});
    }
    void start(const std::string& scene = "Consent") {
        ASSERT_TRUE(w.loadNow(scene));
        w.frame();
    }
    // Looks the component up anew on each call, so use it only while a scene with a Consent object
    // is loaded.
    UserConsentManager* consent() const {
        return SceneObject::find("Consent")->getComponent<UserConsentManager>();
    }
    bool panelShown() const { return SceneObject::findIncludingInactive("TermsPanel")->activeSelf(); }
};

TEST(ConsentTest, FirstStartAsksAndStoresTheAnswerThenMovesOnAfterTenRealSeconds) {
    struct Case {
        const char* name;
        bool yes;
    };
    for (const Case c : {Case{"yes", true}, Case{"no", false}}) {
        SCOPED_TRACE(c.name);
        ConsentWorld t;
        t.start();
        EXPECT_TRUE(t.panelShown());
        EXPECT_EQ(t.adRequests(), std::vector<std::string>{}) << "nothing is initialised before the answer";
        // Twice the 10 s delay, which shows that the countdown starts with the answer and not with
        // the scene.
        t.w.seconds(20.0);
        EXPECT_EQ(SceneManager::activeName(), "Consent") << "nothing loads until the question is answered";

        engine::Time::setTimeScale(0.0f); // real time keeps running
        if (c.yes) t.consent()->OnClickYes();
        else t.consent()->OnClickNo();
        EXPECT_FALSE(t.panelShown());
        EXPECT_EQ(StoredSettings::getInt(keys::TermsShown), 1);
        // The default of -1 tells a stored "no", which is 0, from an answer that was never
        // written.
        EXPECT_EQ(StoredSettings::getInt(keys::UserConsent, -1), c.yes ? 1 : 0);
        EXPECT_EQ(t.consent()->userConsent, c.yes);
        EXPECT_TRUE(t.requested(c.yes ? "init true" : "init false"));

        // 9.9 s and then 10.1 s after the answer enclose the delay. It has to run out although the
        // time scale is 0.
        t.w.seconds(9.9);
        EXPECT_EQ(SceneManager::activeName(), "Consent");
        t.w.seconds(0.2);
        EXPECT_EQ(SceneManager::activeName(), "Main Menu");
        EXPECT_TRUE(t.requested("test_device"));
    }
}

TEST(ConsentTest, LaterStartsUseTheStoredAnswerWithoutThePanel) {
    for (const int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        ConsentWorld t;
        // Both keys are written before the scene starts, as if an earlier run had asked the
        // question.
        StoredSettings::setInt(keys::TermsShown, 1);
        StoredSettings::setInt(keys::UserConsent, stored);
        t.start();
        EXPECT_FALSE(t.panelShown());
        EXPECT_EQ(t.consent()->userConsent, stored != 0);
        // The whole list is compared, so exactly one start with the stored answer is allowed and
        // nothing besides it.
        EXPECT_EQ(t.adRequests(), std::vector<std::string>{stored ? "init true" : "init false"});
        t.w.seconds(9.9);
        EXPECT_EQ(SceneManager::activeName(), "Consent");
        t.w.seconds(0.2);
        EXPECT_EQ(SceneManager::activeName(), "Main Menu");
    }
}

TEST(ConsentTest, OutsideBuildIndexZeroOnlyAnalyticsStarts) {
    ConsentWorld t;
    // The scene holds the same objects as Consent, but its index is 2, so neither the question nor
    // the countdown may start.
    t.start("Elsewhere");
    EXPECT_TRUE(t.services->analytics.initialised());
    EXPECT_FALSE(t.panelShown());
    // Longer than the 10 s delay, so a countdown started by mistake would show.
    t.w.seconds(11.0);
    EXPECT_EQ(SceneManager::activeName(), "Elsewhere");
    EXPECT_EQ(t.adRequests(), std::vector<std::string>{});
}

TEST(ConsentTest, WithoutAnAdInstanceTheScreenStillCarriesOn) {
    // Covers both ways into the countdown without ads: the answer given now, and a question marked
    // as already shown with no answer stored beside it.
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered);
        ConsentWorld t(engine::AdPolicy::Off);
        if (answered) StoredSettings::setInt(keys::TermsShown, 1);
        t.start();
        if (!answered) t.consent()->OnClickYes();
        EXPECT_FALSE(t.panelShown());
        EXPECT_FALSE(t.services->ads.initialised());
        t.w.seconds(10.1);
        EXPECT_EQ(SceneManager::activeName(), "Main Menu");
    }
}

} // namespace
