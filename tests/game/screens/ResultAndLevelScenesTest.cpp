// "Level Selection" and "Game Over" as scene files, played by taps through their own camera: choosing a
// card and playing, the lock dialog, the level skip through the rewarded-video panel, and the result
// screen's ways on, unlock and rate-us dialog. The gameplay and menu scenes they lead to are recorded,
// not built.
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/render/UiButton.h"
#include "engine/render/UiEventSystem.h"
#include "engine/render/UiRect.h"
#include "engine/render/UiText.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "engine/services/Os.h"
#include "game/core/GameConstants.h"
#include "game/core/StoredKeys.h"
#include "tests/game/screens/MenuWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneManager;
using engine::SceneObject;
using engine::StoredSettings;

// Plays the card screen and the result screen from their scene files with injected touches and
// checks what they store, show and load. A test writes its stored settings first, because open()
// builds the scene and runs its opening frame at once; tap() then turns an object's place into a
// pixel and steps three frames. The loader hook appends requested names to loads, so an expected
// list of one name proves both the destination and that nothing else was asked for. Stored
// settings and GameConstants carry the state between the tests and the screens.
struct MenuScenesWorld : menu_test::MenuWorld {
    explicit MenuScenesWorld(engine::AdPolicy policy = engine::AdPolicy::Fill) : MenuWorld(policy) {
        engine::Resources::clear();
        engine::Resources::setRoots({GUNRAIL_ASSET_DIR, GUNRAIL_BAKED_DIR});
        engine::SceneFiles::install();
        std::string error;
        EXPECT_TRUE(engine::SceneFiles::loadBuildList(&error)) << error;
        // The screens under test come from their files; the scenes they lead to are only recorded.
        SceneManager::setLoader([this](const std::string& name) {
            loads.push_back(name);
            if (name == "Level Selection" || name == "Game Over") return engine::SceneFiles::loadScene(name);
            return true;
        });
        engine::Screen::setSize(1280, 720);
        // Taps reach interface buttons and, through their colliders, world objects' pointer hooks.
        ui.install(w.engine);
    }
    ~MenuScenesWorld() { engine::Resources::clear(); }

    bool open(const std::string& scene) {
        if (!w.loadNow(scene)) return false;
        // Drops the entry that loading the screen itself left. It is done before the opening
        // frame, so a load the screen asks for in that frame stays listed.
        loads.clear();
        w.frame();
        return true;
    }
    /// A tap at the screen point of a UI element's centre or of an object's position, origin top-left.
    void tap(const std::string& path) {
        // Hidden objects resolve too. The touch goes to a pixel and not to the object, so what
        // reacts is whatever stands at that place.
        SceneObject* o = SceneObject::findIncludingInactive(path);
        ASSERT_NE(o, nullptr) << path;
        glm::vec2 at;
        if (auto* r = o->getComponent<engine::UiRect>()) {
            const engine::Rect s = r->screenRect();
            // Screen rects count y from the bottom and touches from the top, hence the flip by the
            // 720 set in the constructor: a rect with y 100 and height 40 has its centre at 120,
            // which becomes 600.
            at = {s.x + s.width / 2, 720.0f - (s.y + s.height / 2)};
        } else {
            const glm::vec3 p = engine::Camera::main()->worldToScreenPoint(o->transform().position());
            at = {p.x, 720.0f - p.y};
        }
        // Down and up fall in different frames, and one more frame follows the release, so effects
        // that come a frame later are in place when tap() returns.
        engine::Input::touchDown(0, at);
        w.frame();
        engine::Input::touchUp(0, at);
        w.frame();
        w.frame();
    }
    static std::string spriteOf(const std::string& path) {
        auto* drawer = SceneObject::findIncludingInactive(path)->getComponent<engine::SpriteDrawer>();
        const engine::Sprite* s = drawer->sprite.get();
        return s ? s->path : "";
    }
    static bool shown(const std::string& path) {
        SceneObject* o = SceneObject::findIncludingInactive(path);
        // An object that does not exist counts as hidden, and so does one whose parent is switched
        // off even if its own flag is on.
        return o && o->activeInHierarchy();
    }
    static float y(const std::string& path) { return SceneObject::find(path)->transform().position().y; }

    engine::UiEventSystem ui;
    std::vector<std::string> loads;
};

TEST(LevelSelectionSceneTest, CardsFollowTheUnlockedCountAndACardPlaysByTaps) {
    MenuScenesWorld t;
    StoredSettings::setInt(game::keys::UnlockedLevel, 3);
    ASSERT_TRUE(t.open("Level Selection")) << (t.w.log.lines().empty() ? "" : t.w.log.lines().back());
    for (int n = 1; n <= 10; ++n) {
        const std::string card = "Levels/Level " + std::to_string(n);
        EXPECT_EQ(MenuScenesWorld::shown(card + "/Lock"), n > 3) << card;
        EXPECT_EQ(SceneObject::find(card)->getComponent<engine::UiButton>()->interactable, n <= 3) << card;
    }
    EXPECT_EQ(SceneObject::find("Objective")->getComponent<engine::Text3D>()->text, "Kill 3 ParaTroopers");

    t.tap("Levels/Level 2");
    EXPECT_EQ(StoredSettings::getInt(game::keys::Level), 2);
    EXPECT_EQ(SceneObject::find("Objective")->getComponent<engine::Text3D>()->text, "Kill 3 Troops & Destroy 2 Tanks");
    EXPECT_EQ(MenuScenesWorld::spriteOf("Levels/Level 2"), "2D/LevelSelection/Levels/2");
    EXPECT_EQ(MenuScenesWorld::spriteOf("LevelImage"), "2D/LevelSelection/images/level-2");
    EXPECT_TRUE(t.loads.empty());

    t.tap("Play");
    EXPECT_EQ(t.loads, std::vector<std::string>{"Level_1"});
    // Level_1 is the scene for card 2 as well: the stored level counts from 1 and levelNo from 0,
    // so 2 is passed on as index 1.
    EXPECT_EQ(game::GameConstants::levelNo, 1);
    EXPECT_EQ(StoredSettings::getInt(game::keys::Level), 2);
    EXPECT_EQ(engine::failureCount(), 0u);
}

TEST(LevelSelectionSceneTest, ALockedCardOpensTheLockDialogAndOkClosesIt) {
    MenuScenesWorld t;
    ASSERT_TRUE(t.open("Level Selection"));
    EXPECT_EQ(StoredSettings::getInt(game::keys::UnlockedLevel), 1) << "a first run opens level 1";
    // The resting height is read from the scene, so the closing check below holds wherever the
    // file places the dialog.
    const float rest = MenuScenesWorld::y("LockDialog");

    // Level 3 is beyond the unlocked count of 1. The tap still changes the preview, to the locked
    // picture, and Play then opens the dialog instead of a level.
    t.tap("Levels/Level 3");
    EXPECT_EQ(MenuScenesWorld::spriteOf("LevelImage"), "2D/LevelSelection/images/level-imge-LOCKED");
    t.tap("Play");
    t.w.seconds(1.2);
    EXPECT_NEAR(MenuScenesWorld::y("LockDialog"), 0.0f, 1e-3f);
    EXPECT_TRUE(t.loads.empty()) << "a locked level does not start";

    t.tap("LockDialog/OK");
    t.w.seconds(1.2);
    EXPECT_NEAR(MenuScenesWorld::y("LockDialog"), rest, 1e-3f);

    t.tap("Right");
    EXPECT_FALSE(MenuScenesWorld::shown("Right"));
    EXPECT_TRUE(MenuScenesWorld::shown("Left"));
    t.tap("Canvas/Back");
    EXPECT_EQ(t.loads, std::vector<std::string>{"Main Menu"});
    EXPECT_EQ(engine::failureCount(), 0u);
}

TEST(LevelSelectionSceneTest, SkipAsksForAVideoAndItsCompletionOpensTheNextCard) {
    MenuScenesWorld t;
    StoredSettings::setInt(game::keys::UnlockedLevel, 3);
    ASSERT_TRUE(t.open("Level Selection"));
    ASSERT_TRUE(MenuScenesWorld::shown("Canvas/Skip")) << "a video is ready under the fill policy";

    t.tap("Canvas/Skip");
    const std::string panel = "Managers/VideoHandler/Canvas/WatchVideoPanel";
    ASSERT_TRUE(MenuScenesWorld::shown(panel));
    EXPECT_EQ(SceneObject::find(panel + "/Msg")->getComponent<engine::UiText>()->text, "Watch Video Ad To Skip A Level");
    t.tap(panel + "/WatchVideo");
    // The five seconds let the video run to its end. The reward hangs on that completion: the
    // count goes from 3 to 4 and card 4 loses its lock without the scene being opened again.
    t.w.seconds(5.0);
    EXPECT_EQ(StoredSettings::getInt(game::keys::UnlockedLevel), 4);
    EXPECT_FALSE(MenuScenesWorld::shown("Levels/Level 4/Lock"));
    EXPECT_FALSE(MenuScenesWorld::shown(panel));
    EXPECT_EQ(engine::failureCount(), 0u);
}

TEST(LevelSelectionSceneTest, NoAdsHideTheSkipButton) {
    MenuScenesWorld t(engine::AdPolicy::Off);
    ASSERT_TRUE(t.open("Level Selection"));
    EXPECT_FALSE(MenuScenesWorld::shown("Canvas/Skip"));
}

// One row: the button pressed after winning the level, the scene it must ask for and the level
// stored afterwards. The row Next, 3, Level_1, 4 wins level 3 and goes on to 4.
struct WayOn {
    const char* button;
    int level;
    const char* scene;
    int storedLevel;
};

class GameOverSceneWays : public ::testing::TestWithParam<WayOn> {};

TEST_P(GameOverSceneWays, AWinUnlocksAndEachWayOnLoadsAfterFourSeconds) {
    const WayOn c = GetParam();
    MenuScenesWorld t;
    StoredSettings::setString(game::keys::GameOver, "LevelComplete");
    StoredSettings::setInt(game::keys::Level, c.level);
    // The level won is also the highest one open, a case where the win raises the count: 3 gives
    // 4, while 10 stays at the cap of 10.
    StoredSettings::setInt(game::keys::UnlockedLevel, c.level);
    game::GameConstants::levelNo = c.level - 1;
    ASSERT_TRUE(t.open("Game Over")) << (t.w.log.lines().empty() ? "" : t.w.log.lines().back());
    EXPECT_EQ(StoredSettings::getInt(game::keys::UnlockedLevel), std::min(c.level + 1, 10));
    EXPECT_TRUE(MenuScenesWorld::shown("LevelCompletePanel"));
    EXPECT_TRUE(MenuScenesWorld::shown("LevelCompleteGroup"));
    EXPECT_EQ(MenuScenesWorld::shown("LevelCompleteGroup/NextUnlocked"), c.level != 10);
    EXPECT_EQ(MenuScenesWorld::shown("Canvas/Buttons/Next"), c.level != 10);
    EXPECT_TRUE(MenuScenesWorld::shown("Canvas/Buttons"));
    EXPECT_TRUE(t.requested("interstitial 2"));
    t.w.seconds(2.5);
    EXPECT_EQ(SceneObject::find("Message")->getComponent<engine::Text3D>()->text, "You Are Victorious.");

    if (std::string(c.button) == "Next" && c.level == 10)
        SceneObject::find("GameOver")->sendMessage("Next"); // no button at level 10; reached by name
    else
        t.tap(std::string("Canvas/Buttons/") + c.button);
    t.tap("Canvas/Buttons/Restart"); // the first way on wins; this tap (if it lands) is ignored
    // The wait began with the first press. The frames of the second tap and 3.5 s stay below 4 s,
    // and the further 0.6 s passes it, so the two checks enclose the moment of the load.
    t.w.seconds(3.5);
    EXPECT_TRUE(t.loads.empty()) << "the load waits 4 s";
    t.w.seconds(0.6);
    EXPECT_EQ(t.loads, std::vector<std::string>{c.scene});
    EXPECT_EQ(StoredSettings::getInt(game::keys::Level), c.storedLevel);
    EXPECT_EQ(game::GameConstants::levelNo, c.storedLevel - 1);
    EXPECT_EQ(engine::failureCount(), 0u);
}

// In the last row there is no level after 10, so Next leads to the card screen and the stored
// level stays 10.
INSTANTIATE_TEST_SUITE_P(Table, GameOverSceneWays,
                         ::testing::Values(WayOn{"Next", 3, "Level_1", 4}, WayOn{"Restart", 3, "Level_1", 3},
                                           WayOn{"MainMenu", 3, "Main Menu", 3},
                                           WayOn{"Next", 10, "Level Selection", 10}));

TEST(GameOverSceneTest, ACrashShowsTheFailurePanelWithoutNext) {
    MenuScenesWorld t;
    StoredSettings::setString(game::keys::GameOver, "Crash");
    StoredSettings::setInt(game::keys::Level, 2);
    StoredSettings::setInt(game::keys::UnlockedLevel, 2);
    ASSERT_TRUE(t.open("Game Over"));
    EXPECT_TRUE(MenuScenesWorld::shown("CrashPanel"));
    EXPECT_FALSE(MenuScenesWorld::shown("LevelCompletePanel"));
    EXPECT_FALSE(MenuScenesWorld::shown("Canvas/Buttons/Next"));
    // Level and unlocked count are equal here as in the winning rows, where the count would become
    // 3; a crash must leave it at 2.
    EXPECT_EQ(StoredSettings::getInt(game::keys::UnlockedLevel), 2);
    EXPECT_FALSE(MenuScenesWorld::shown("Managers/VideoHandler/Canvas/WatchVideoPanel"))
        << "the screen's Canvas is its own, not a persistent manager's";
    t.w.seconds(5.0);
    EXPECT_EQ(SceneObject::find("Message")->getComponent<engine::Text3D>()->text,
              "You Failed To Survive.\nBetter Luck Next Time");
}

TEST(GameOverSceneTest, TheThirdWinOffersRateUsAndYesOpensTheStorePage) {
    MenuScenesWorld t;
    StoredSettings::setString(game::keys::GameOver, "LevelComplete");
    StoredSettings::setInt(game::keys::Level, 1);
    StoredSettings::setInt(game::keys::UnlockedLevel, 5);
    StoredSettings::setInt(game::keys::GamePlayCount, 2);
    ASSERT_TRUE(t.open("Game Over"));
    t.w.seconds(1.2);
    EXPECT_NEAR(MenuScenesWorld::y("RateUsDialog"), 0.0f, 1e-3f);

    t.tap("RateUsDialog/No");
    t.w.seconds(1.2);
    EXPECT_NEAR(MenuScenesWorld::y("RateUsDialog"), -5.0f, 1e-3f);
    EXPECT_EQ(StoredSettings::getInt(game::keys::RateUs), 0);

    // No has moved the dialog out of place, and a tap needs its button in view, so it is put back
    // by hand; the frame after that lets the new position take effect.
    SceneObject::find("RateUsDialog")->transform().setPosition({0, 0, -6});
    t.w.frame();
    t.tap("RateUsDialog/Yes");
    EXPECT_FALSE(MenuScenesWorld::shown("RateUsDialog"));
    EXPECT_EQ(StoredSettings::getInt(game::keys::RateUs), 1);
    ASSERT_FALSE(engine::Os::opened().empty());
    EXPECT_EQ(engine::Os::opened().back(), "market://details?id=com.example.gunrail&hl=en");
    EXPECT_EQ(engine::failureCount(), 0u);
}

} // namespace
