// The generated gameplay scene's briefing and pause content, driven by taps as a player would: the
// objective screen hides the guns, enemies and HUD until begin, begin starts the train once, the pause
// menu resumes, restarts and leaves, the app-pause label shows, and the progress bar marks route points.
#include "engine/anim/ClipAnimation.h"
#include "engine/app/ScriptAim.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Gui.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/render/UiEventSystem.h"
#include "engine/render/UiText.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "game/core/GameConstants.h"
#include "game/core/StoredKeys.h"
#include "game/ride/AppPaused.h"
#include "game/ride/HudCameraScript.h"
#include "game/ride/LevelController.h"
#include "game/ride/ObjectiveScreenScript.h"
#include "game/ride/TrainController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunsManager.h"
#include "game/weapons/JoyStickFPSController.h"
#include "tests/game/screens/MenuWorld.h"
#include "tests/support/GameScenes.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneManager;
using engine::SceneObject;
using engine::Time;

const std::string kScreen = "Train/Engine/ObjectiveScreen";
const char* const kBriefedRoots[] = {"HUD", "Train/Bogie1/GunMount"};

struct BriefingScene : menu_test::MenuWorld {
    /// Loads Level_1 for stored "Level" `level` (levelNo one less).
    explicit BriefingScene(int level = 1) {
        std::string error;
        EXPECT_TRUE(testing_support::useGameScenes(&error)) << error;
        engine::Screen::setSize(1280, 720);
        ui.install(w.engine);
        engine::StoredSettings::setInt(game::keys::Level, level);
        game::GameConstants::levelNo = level - 1;
        EXPECT_TRUE(w.loadNow("Level_1"));
        w.frame();
    }
    ~BriefingScene() { engine::Resources::clear(); }

    /// Touches `path` where a player sees it: down for a frame, then up, then one frame more.
    void tap(const std::string& path) {
        std::string error;
        const auto at = engine::scriptAimPoint(path, "", error);
        ASSERT_TRUE(at.has_value()) << path << ": " << error;
        engine::Input::touchDown(0, *at);
        w.frame();
        engine::Input::touchUp(0, *at);
        w.frame();
        w.frame();
    }
    /// The briefing up to its begin: the panel is up 2.5 s after the load (its clip's call comes after
    /// 0.5 s of game time at a quarter speed, the panel half a second after that).
    void begin() {
        w.seconds(3);
        tap(kScreen + "/Panel/Begin");
    }
    static bool shown(const std::string& path) {
        SceneObject* o = SceneObject::findIncludingInactive(path);
        return o && o->activeInHierarchy();
    }
    game::HudCameraScript& hud() { return *game::HudCameraScript::Instance; }
    game::TrainController& train() { return *game::TrainController::Instance; }

    engine::UiEventSystem ui;
};

TEST(BriefingSceneTest, TheBriefingHoldsTheLevelBackUntilBeginStartsTheTrainOnce) {
    BriefingScene t(2);
    for (const char* root : kBriefedRoots)
        EXPECT_FALSE(BriefingScene::shown(root)) << root;
    if (SceneObject::findIncludingInactive("Enemies")) {
        EXPECT_FALSE(BriefingScene::shown("Enemies"));
    }
    EXPECT_TRUE(BriefingScene::shown(kScreen));
    EXPECT_EQ(Time::timeScale(), game::ObjectiveScreenScript::slowMotionScale);
    t.w.seconds(2.4);
    EXPECT_FALSE(BriefingScene::shown(kScreen + "/Panel")) << "the panel waits for the clip";
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the clip's call restored normal speed";
    t.w.seconds(0.3);
    ASSERT_TRUE(BriefingScene::shown(kScreen + "/Panel"));
    EXPECT_EQ(SceneObject::find(kScreen + "/Panel/Objective")->getComponent<engine::UiText>()->text,
              "Kill 3 Troops & Destroy 2 Tanks");
    EXPECT_TRUE(t.train().isStoped) << "the train stands through the briefing";

    // The keyboard's fire and weapon switch stand in for the hidden HUD's controls: they rest too.
    engine::Input::keyDown(engine::Key::Space);
    engine::Input::keyDown(engine::Key::Tab);
    t.w.frame();
    engine::Input::keyUp(engine::Key::Tab);
    t.w.frame();
    EXPECT_FALSE(t.hud().isAntiAirCraftGunActive);

    const float clockBefore = t.hud().mytime;
    t.tap(kScreen + "/Panel/Begin");
    engine::Input::keyUp(engine::Key::Space);
    t.w.frame();
    EXPECT_FALSE(game::JoyStickFPSController::Instance->gunManager->gun->isShooting);
    EXPECT_FALSE(BriefingScene::shown(kScreen));
    for (const char* root : kBriefedRoots)
        EXPECT_TRUE(BriefingScene::shown(root)) << root;
    if (SceneObject::findIncludingInactive("Enemies")) {
        EXPECT_TRUE(BriefingScene::shown("Enemies"));
    }
    EXPECT_FALSE(t.train().isStoped);
    EXPECT_FALSE(t.hud().isTrainStopped);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Nothing else releases or re-applies the brake later: the train still runs seconds on.
    t.w.seconds(4);
    EXPECT_FALSE(t.train().isStoped);
    // The clock found its bar although the HUD was hidden at its set-up.
    EXPECT_LT(t.hud().mytime, clockBefore - 3.5f);
    auto& levels = *SceneObject::find("LevelController")->getComponent<game::LevelController>();
    EXPECT_EQ(levels.texts.size(), 2u) << "begin handed the level controller its sentences";
    EXPECT_EQ(engine::failureCount(), 0u);
}

TEST(BriefingSceneTest, BackLeavesForTheGunSelectionAtNormalSpeed) {
    BriefingScene t;
    t.w.seconds(3);
    t.tap(kScreen + "/Panel/Back");
    EXPECT_EQ(SceneManager::activeName(), "Truck Selection");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(BriefingSceneTest, ThePauseMenuResumesRestartsAndGoesHome) {
    struct Case {
        const char* button;
        const char* scene; // the scene loaded by the press, or "" for none
    };
    for (const Case c : {Case{"Resume", ""}, Case{"Restart", "Level_1"}, Case{"MainMenu", "Main Menu"}}) {
        SCOPED_TRACE(c.button);
        BriefingScene t(5);
        t.begin();
        t.tap("HUD/PauseButton");
        ASSERT_TRUE(t.hud().isPause);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        ASSERT_TRUE(BriefingScene::shown("HudOverlays/PauseMenu"));
        EXPECT_FALSE(BriefingScene::shown("HUD"));
        EXPECT_EQ(SceneObject::find("HudOverlays/PauseMenu/Objective")->getComponent<engine::Text3D>()->text,
                  "Kill 3 Troops & Destroy 3 Cars,\n2 Helicopters & 2 Planes");
        EXPECT_EQ(SceneObject::find("HudOverlays/PauseMenu/Background")
                      ->getComponent<engine::SpriteDrawer>()
                      ->sprite.handle(),
                  engine::Resources::load<engine::Sprite>("2D/Game Pause/pauseBg").handle());

        t.tap("HudOverlays/PauseMenu/" + std::string(c.button));
        if (*c.scene) {
            EXPECT_EQ(SceneManager::activeName(), c.scene);
            // Normal speed again; a restarted level is back in its briefing's slow motion.
            EXPECT_EQ(Time::timeScale(), std::string(c.scene) == "Level_1"
                                             ? game::ObjectiveScreenScript::slowMotionScale
                                             : 1.0f);
            continue;
        }
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(t.hud().isPause);
        EXPECT_FALSE(BriefingScene::shown("HudOverlays/PauseMenu"));
        EXPECT_TRUE(BriefingScene::shown("HUD"));
        EXPECT_FALSE(t.train().isStoped) << "the release over the HUD did not reach the brake";
    }
}

TEST(BriefingSceneTest, TheAppPauseLabelShowsWhileTheAppIsAway) {
    BriefingScene t;
    auto labelShown = [] {
        for (const engine::UiItem& item : engine::Gui::items())
            if (item.text == "Game paused") return true;
        return false;
    };
    t.w.frame();
    EXPECT_FALSE(labelShown());
    t.w.engine.setAppPaused(true);
    t.w.frame();
    EXPECT_TRUE(labelShown());
    t.w.engine.setAppPaused(false);
    t.w.frame();
    EXPECT_FALSE(labelShown());
}

TEST(BriefingSceneTest, TheProgressBarMarksTheHeldRoutePointAndIgnoresAStrayCompletion) {
    BriefingScene t(2); // the level's first route point is the fuel depot
    t.begin();
    game::HudCameraScript& hud = t.hud();
    EXPECT_NEAR(hud.checkListDialogOldPosition.y,
                SceneObject::find("HudOverlays/CheckListDialog")->transform().position().y, 1e-4f);
    auto& levels = *SceneObject::find("LevelController")->getComponent<game::LevelController>();
    EXPECT_TRUE(BriefingScene::shown("LevelController/Level2"));
    EXPECT_FALSE(BriefingScene::shown("LevelController/Level1"));
    ASSERT_GE(levels.waypointsLength, 3);
    engine::Ref<SceneObject> depot = levels.getCurrentWaypoint();
    ASSERT_TRUE(depot.exists());
    EXPECT_EQ(depot->tag, "startPosition");
    EXPECT_TRUE(depot->activeInHierarchy());

    const float barY = hud.objectiveDialog->transform().position().y;
    hud.showProgressBar(depot);
    hud.showProgressBar(levels.wayPoints[1]); // one route point at a time
    EXPECT_TRUE(BriefingScene::shown("HUD/ProgressBar"));
    t.w.seconds(1);
    EXPECT_TRUE(BriefingScene::shown("HUD/ProgressBar/Bar")) << "the clip's first event shows the bar";
    t.w.seconds(2.2);
    EXPECT_TRUE(hud.startPosition);
    EXPECT_FALSE(depot->activeSelf());
    EXPECT_FALSE(hud.hitObject.exists());
    EXPECT_FALSE(BriefingScene::shown("HUD/ProgressBar"));
    EXPECT_TRUE(BriefingScene::shown("HudOverlays/ObjectiveDialog/ObjectiveCheck"));
    t.w.seconds(0.9);
    EXPECT_NEAR(hud.objectiveDialog->transform().position().y, barY + 5.0f, 0.05f)
        << "the bar slid into view";

    // The clip played again with no route point held: nothing is marked, the bar still goes.
    SceneObject& progress = *hud.progressBar;
    progress.setActive(true);
    progress.getComponent<engine::ClipAnimation>()->play("ShowProgress");
    t.w.seconds(3.2);
    EXPECT_FALSE(BriefingScene::shown("HUD/ProgressBar"));
    EXPECT_FALSE(hud.gasStation);
    EXPECT_FALSE(hud.sleepStation);
    EXPECT_FALSE(levels.wayPoints[1]->activeSelf()) << "the next route point waits for its turn";
    EXPECT_EQ(engine::failureCount(), 0u);
}

} // namespace
