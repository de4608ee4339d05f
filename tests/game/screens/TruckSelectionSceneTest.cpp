// The gun selection and reward pieces as scene files: "Truck Selection" builds with every reference
// resolved and answers taps through its own camera; the persistent managers carry the reward panels, and
// the main menu offers the login reward and runs the daily check.
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/render/UiButton.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "engine/services/Os.h"
#include "game/ads/Rwd_PopUps.h"
#include "game/core/StoredKeys.h"
#include "game/screens/TruckSelectionScript.h"
#include "tests/game/screens/MenuWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneManager;
using engine::SceneObject;
using engine::StoredSettings;

// Opens the gun selection and the main menu from their scene files and follows money, unlocks and
// rewards through the stored settings. Those settings are written before loadNow(), because the
// scenes read them while they start. On the gun screen pixelOf() gives the place of a button and
// tap() presses there; on the main menu the claim buttons are clicked through their events,
// without touches.
struct GunSceneWorld : menu_test::MenuWorld {
    GunSceneWorld() {
        engine::Resources::clear();
        engine::Resources::setRoots({GUNRAIL_ASSET_DIR, GUNRAIL_BAKED_DIR});
        engine::SceneFiles::install();
        std::string error;
        EXPECT_TRUE(engine::SceneFiles::loadBuildList(&error)) << error;
        engine::Screen::setSize(1280, 720);
    }
    ~GunSceneWorld() { engine::Resources::clear(); }
    /// A tap at a top-left pixel.
    void tap(glm::vec2 at) {
        engine::Input::touchDown(0, at);
        w.frame();
        engine::Input::touchUp(0, at);
        w.frame();
        w.frame();
    }
    /// The top-left pixel of an object's position as the screen's camera sees it.
    static glm::vec2 pixelOf(const std::string& path) {
        // The projection uses HudCamera by name. Its y counts from the bottom and a touch's from
        // the top, hence 720 minus y.
        auto* cam = SceneObject::find("HudCamera")->getComponent<engine::Camera>();
        const glm::vec3 p = cam->worldToScreenPoint(SceneObject::find(path)->transform().position());
        return {p.x, 720.0f - p.y};
    }
};

TEST(TruckSelectionSceneTest, TheSceneBuildsAndBrowsesUnlocksAndStartsByTaps) {
    GunSceneWorld t;
    // Enough for the second gun at 1500 with 100 left over, the balance checked after the
    // purchase.
    StoredSettings::setInt(game::keys::TotalEarning, 1600);
    StoredSettings::setInt(game::keys::Level, 2);
    ASSERT_TRUE(t.w.loadNow("Truck Selection")) << (t.w.log.lines().empty() ? "" : t.w.log.lines().back());
    t.w.frame();
    auto* s = SceneObject::find("TruckSelection")->getComponent<game::TruckSelectionScript>();
    ASSERT_NE(s, nullptr);
    EXPECT_GE(s->guns.size(), 7u);
    EXPECT_TRUE(game::Rwd_PopUps::Instance.exists()) << "the persistent managers hold the reward pop-ups";
    EXPECT_EQ(s->totalEarningTxt->getComponent<engine::Text3D>()->text, "1600$");

    // One step right leads from index 0 to gun index 1, which has not been bought yet.
    t.tap(GunSceneWorld::pixelOf("Right"));
    EXPECT_EQ(s->selectedGun, 1);
    EXPECT_TRUE(s->isLocked);
    t.tap(GunSceneWorld::pixelOf("Price"));
    t.w.seconds(1.2);
    // The dialog stands at y -1 when open and at -6 when closed; 1.2 s covers the slide either
    // way.
    EXPECT_NEAR(SceneObject::find("UnlockDialog")->transform().position().y, -1.0f, 1e-3f);
    t.tap(GunSceneWorld::pixelOf("UnlockDialog/Yes"));
    EXPECT_EQ(StoredSettings::getInt(game::keys::TotalEarning), 100);
    // Stored gun numbers count from 1: selectedGun 1 is gun 2 here and in the Truck key below.
    EXPECT_EQ(StoredSettings::getInt(game::keys::unlockGun(2)), 1);
    t.w.seconds(1.2);
    EXPECT_NEAR(SceneObject::find("UnlockDialog")->transform().position().y, -6.0f, 1e-3f);

    t.tap(GunSceneWorld::pixelOf("Select"));
    EXPECT_EQ(StoredSettings::getInt(game::keys::Truck), 2);
    EXPECT_EQ(engine::failureCount(), 0u);
}

TEST(TruckSelectionSceneTest, TheMainMenuOffersTheLoginRewardOnceAndTheDailyRewardNextDay) {
    GunSceneWorld t;
    // A last visit long ago makes the daily reward due, so both panels are open together after the
    // first frame.
    StoredSettings::setString(game::keys::LastDateTime, "1999-12-31T12:00:00");
    ASSERT_TRUE(t.w.loadNow("Main Menu"));
    t.w.frame();
    SceneObject* login = SceneObject::findIncludingInactive("Managers/RewardPopUps/Canvas/LoginRwd_Panel");
    SceneObject* daily = SceneObject::findIncludingInactive("Managers/RewardPopUps/Canvas/DailyRwd_Panel");
    ASSERT_TRUE(login && daily);
    EXPECT_TRUE(login->activeSelf());
    EXPECT_TRUE(daily->activeSelf());
    // The flag is already set once the login panel is shown, before its claim is pressed.
    EXPECT_EQ(StoredSettings::getInt(game::keys::LoginReward), 1);
    EXPECT_EQ(t.services->notifications.all().size(), 2u);

    login->findChild("Claim")->getComponent<engine::UiButton>()->onClick.invoke();
    daily->findChild("Claim")->getComponent<engine::UiButton>()->onClick.invoke();
    t.w.frame();
    // Checked after both claims, so 3 is their joint result.
    EXPECT_EQ(StoredSettings::getInt(game::keys::UnlockedLevel), 3);
    EXPECT_FALSE(login->activeSelf());
    EXPECT_FALSE(daily->activeSelf());
    EXPECT_EQ(engine::failureCount(), 0u);
}

} // namespace
