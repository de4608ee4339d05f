// The pause menu (objective text, its background, the three buttons by press through the HUD camera)
// and the application pause label with the first-run mark.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/resources/Resources.h"
#include "game/core/GameConstants.h"
#include "game/core/StoredKeys.h"
#include "game/ride/AppPaused.h"
#include "game/ride/HudCameraScript.h"
#include "game/ride/PauseMenuScript.h"
#include "tests/game/screens/MenuWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneManager;
using engine::SceneObject;
using engine::StoredSettings;
using game::PauseMenuScript;
namespace keys = game::keys;

// Builds a paused level with a HUD and a pause menu. Loading a level scene runs build(), which
// sets menu and hud anew, so after a restart they point into the reloaded scene; they are null
// before open().
struct PauseWorld : menu_test::MenuWorld {
    PauseWorld() {
        // The clip holds 100 silent samples. What matters is its name, by which clicks() counts
        // how often it was started.
        click = engine::AudioClipAsset::add("Sounds/click", engine::AudioClip::fromSamples("Sounds/click", 1, 1000,
                                                                                             std::vector<float>(100, 0.0f)));
        background = engine::Resources::add<engine::Sprite>("2D/Game Pause/pauseBg",
                                                            engine::Sprite::solid(10, 10, {0, 0, 0, 1}));
        // Two levels share one builder, so a test can tell a restart of the current level from a
        // jump to a fixed one.
        for (const char* level : {"Level_1", "Level_0"}) w.scene(level, [this] { build(); });
        for (const char* other : {"Main Menu"}) w.scene(other, [] {});
    }
    // The resources are shared by the whole program, so they are emptied here to keep this world's
    // sprite out of the next test.
    ~PauseWorld() { engine::Resources::clear(); }

    /// The HUD camera looks along +z; the button in front of it fills the screen's centre.
    void build() {
        SceneObject* hudObject = SceneObject::create("HUD");
        auto* camera = hudObject->addComponent<engine::Camera>();
        // The HUD controller takes part only through its resume; its own set-up is not needed here.
        hud = hudObject->addComponent<game::HudCameraScript>();
        hud->setEnabled(false);
        hud->audioListener = hudObject->addComponent<engine::AudioListener>();
        hud->hudObj = SceneObject::create("Controls");
        // Hidden at first, so that a resume shows itself by turning the controls on while it turns
        // pauseMenu off.
        hud->hudObj->setActive(false);
        SceneObject* menuObject = SceneObject::create("PauseMenu");
        hud->pauseMenu = menuObject;
        menu = menuObject->addComponent<PauseMenuScript>();
        menu->HudCamera = camera;
        menu->audioSource = menuObject->addComponent<engine::AudioSource>();
        menu->clickSound = click;
        menu->text = SceneObject::create("Objective", menuObject)->addComponent<engine::Text3D>();
        SceneObject::create("Background", menuObject)->addComponent<engine::SpriteDrawer>();
        // All four stand at the same spot in front of the camera and start inactive. A test must
        // choose one with showOnly() before it presses.
        for (const char* name : {"MainMenu", "Restart", "Resume", "Panel"}) {
            SceneObject* button = SceneObject::create(name, menuObject);
            // The collider is what the press hits: 2 by 2 units wide and centred 10 units along
            // the camera's view.
            button->addComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
            button->transform().setPosition({0, 0, 10});
            button->setActive(false);
        }
        // Only three of the four objects become menu buttons. "Panel" has a collider but no role,
        // so it stands for a hit on something that is not a button.
        menu->mainMenuButton = menuObject->findChild("MainMenu");
        menu->restartButton = menuObject->findChild("Restart");
        menu->resumeButton = menuObject->findChild("Resume");
    }
    void open(const std::string& scene = "Level_1") {
        ASSERT_TRUE(w.loadNow(scene));
        w.frame();
        // Drops whatever sounds were started while the scene opened, so clicks() counts from zero
        // afterwards.
        engine::AudioSystem::nullOutput()->clear();
    }
    /// Puts one of the buttons (or the panel) under the screen's centre.
    void showOnly(const std::string& name) {
        // Switches the other three off as well; since they share one position, a second active
        // collider could take the press.
        for (const char* b : {"MainMenu", "Restart", "Resume", "Panel"})
            SceneObject::findIncludingInactive("PauseMenu/" + std::string(b))->setActive(b == name);
    }
    std::size_t clicks() const { return engine::AudioSystem::nullOutput()->countStarted("Sounds/click"); }

    engine::Ref<engine::AudioClipAsset> click;
    engine::Ref<engine::Sprite> background;
    PauseMenuScript* menu = nullptr;
    game::HudCameraScript* hud = nullptr;
};

TEST(PauseMenuTest, SetUpShowsTheLevelsObjectiveOnThePauseBackground) {
    struct Case {
        int levelNo;
        const char* text;
    };
    // Levels 0, 4 and 9 have a text; 10 and -1 lie on either side of the valid range and must give
    // an empty one without failing.
    for (const Case c : {Case{0, "Kill 6 Troops"},
                         Case{4, "Kill 3 Troops & Destroy 3 Cars,\n2 Helicopters & 2 Planes"},
                         Case{9, "Kill 10 Troops & Destroy 5 Cars"}, Case{10, ""}, Case{-1, ""}}) {
        SCOPED_TRACE(c.levelNo);
        PauseWorld t;
        game::GameConstants::levelNo = c.levelNo;
        t.open();
        EXPECT_EQ(t.menu->text->text, c.text);
        // Compares with the very sprite the world registered, so the menu must have fetched it by
        // its resource name.
        EXPECT_EQ(SceneObject::find("PauseMenu/Background")->getComponent<engine::SpriteDrawer>()->sprite, t.background);
    }
}

TEST(PauseMenuTest, APressOnAButtonActsAtOnceWhilePaused) {
    struct Case {
        const char* button;
        const char* from;
        const char* to; // the scene after the frame of the press
        int resumes;
    };
    // Each row gives the scene to start in and the scene expected one frame after the press.
    // Restart appears with both levels, because it must reload the one being played. Panel is hit
    // but changes nothing.
    for (const Case c : {Case{"MainMenu", "Level_1", "Main Menu", 0}, Case{"Restart", "Level_1", "Level_1", 0},
                         Case{"Restart", "Level_0", "Level_0", 0}, Case{"Resume", "Level_1", "Level_1", 1},
                         Case{"Panel", "Level_1", "Level_1", 0}}) {
        SCOPED_TRACE(std::string(c.button) + " in " + c.from);
        PauseWorld t;
        game::GameConstants::levelNo = 3;
        t.open(c.from);
        t.showOnly(c.button);
        // Game time stands still from here on, so a button that waited for game time to pass would
        // never act.
        engine::Time::setTimeScale(0.0f);
        // The size is converted to floats before it is halved, so an odd width or height still
        // gives the true centre.
        const glm::vec2 centre = glm::vec2(engine::Screen::size()) * 0.5f;
        engine::Input::mouseDown(engine::MouseButton::Left, centre);
        // This one frame has to cover it all: the press is seen, the click starts and the scene
        // changes.
        t.w.frame();
        EXPECT_EQ(t.clicks(), 1u) << "every collider hit clicks";
        EXPECT_EQ(SceneManager::activeName(), c.to);
        const bool leftOrRestarted = std::string(c.button) == "MainMenu" || std::string(c.button) == "Restart";
        // The condition groups as (leftOrRestarted or resumes) before the choice. Resume gives 1,
        // as do MainMenu and Restart, while Panel gives 0 and the game stays paused.
        EXPECT_EQ(engine::Time::timeScale(), leftOrRestarted || c.resumes ? 1.0f : 0.0f);
        // After MainMenu the pause menu no longer exists, and after Restart it has been built
        // afresh, so these lookups make sense only for Resume and Panel.
        if (!leftOrRestarted) {
            EXPECT_EQ(SceneObject::findIncludingInactive("PauseMenu")->activeSelf(), c.resumes == 0)
                << "the HUD's resume hides the menu";
            EXPECT_EQ(SceneObject::findIncludingInactive("Controls")->activeSelf(), c.resumes == 1);
        }
        EXPECT_EQ(game::GameConstants::levelNo, 3) << "a restart plays the same level";
        // Lets go of the button so that the next row begins with a fresh press and not with one
        // still held.
        engine::Input::mouseUp(engine::MouseButton::Left, centre);
    }
}

// Goes through hovering, a press in the corner and a release in turn. None of them may resume,
// although the Resume button is active the whole time.
TEST(PauseMenuTest, OnlyThePressCountsAndAMissIsSilent) {
    PauseWorld t;
    t.open();
    t.showOnly("Resume");
    const glm::vec2 centre = glm::vec2(engine::Screen::size()) * 0.5f;
    engine::Input::mouseMove(centre);
    t.w.frame();
    EXPECT_TRUE(SceneObject::findIncludingInactive("PauseMenu")->activeSelf()) << "hovering is no press";
    engine::Input::mouseDown(engine::MouseButton::Left, {5, 5});
    t.w.frame();
    EXPECT_EQ(t.clicks(), 0u) << "a press that hits no collider does nothing";
    // A miss must also leave the menu's hit record empty, so that no earlier target is acted on.
    EXPECT_FALSE(t.menu->hit.object.exists());
    engine::Input::mouseUp(engine::MouseButton::Left, {5, 5});
    t.w.frame();
    EXPECT_TRUE(SceneObject::findIncludingInactive("PauseMenu")->activeSelf()) << "releasing is no press";
}

TEST(PauseMenuTest, ResumeWithoutAHudLogsAndStaysPaused) {
    PauseWorld t;
    t.open();
    // build() never sets hudScript, and it is cleared here only after the opening frame, so the
    // menu's own set-up cannot fill it in again.
    t.menu->hudScript = nullptr;
    engine::Time::setTimeScale(0.0f);
    // Called directly, without a press, to reach just the resume branch. The menu leaves time
    // stopped when it has no HUD to hand the resume to.
    t.menu->buttonFunctions(t.menu->resumeButton);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(t.w.log.count("no HUD controller"), 1u);
}

struct AppPausedWorld : menu_test::MenuWorld {
    game::AppPaused* app = nullptr;
    // Needs no scene load: the object is created in the current scene, and the frame lets it run
    // and draw once. Anything it should read from the store must be written before this call.
    void open() {
        app = SceneObject::create("AppPaused")->addComponent<game::AppPaused>();
        w.frame();
    }
    // The first item with this text decides. A label with the right words in another place counts
    // as not shown, because the rectangle has to match as well.
    bool labelShown() const {
        for (const engine::UiItem& item : engine::Gui::items())
            if (item.text == "Game paused") return item.rect == glm::vec4(100, 100, 50, 30);
        return false;
    }
};

TEST(AppPausedTest, TheLabelFollowsPauseAndFocus) {
    struct Step {
        const char* what;
        // Picks the call for the step: setAppPaused(value) if true, setAppFocused(value)
        // otherwise. The two work in opposite directions, so paused equals value for a pause step
        // and its reverse for a focus step.
        bool pause; // else focus
        bool value;
        bool paused;
    };
    AppPausedWorld t;
    t.open();
    EXPECT_FALSE(t.labelShown());
    // The steps run on one world, so each starts from the state the one before it left behind.
    for (const Step s : {Step{"paused", true, true, true}, Step{"resumed", true, false, false},
                         Step{"focus lost", false, false, true}, Step{"focus back", false, true, false},
                         Step{"focus lost then paused", true, true, true}, Step{"resumed", true, false, false}}) {
        SCOPED_TRACE(s.what);
        if (s.pause)
            t.w.engine.setAppPaused(s.value);
        else
            t.w.engine.setAppFocused(s.value);
        // The label is drawn during a frame, so the change can be seen only after this.
        t.w.frame();
        EXPECT_EQ(t.app->isPaused, s.paused);
        EXPECT_EQ(t.labelShown(), s.paused);
    }
}

TEST(AppPausedTest, TheFirstStartIsMarkedOnce) {
    struct Case {
        int stored; // -1: absent
    };
    // Whatever is stored beforehand, the mark must be 1 after the start: an absent key and 0
    // become 1, 1 stays, and 7 is overwritten.
    for (const Case c : {Case{-1}, Case{0}, Case{1}, Case{7}}) {
        SCOPED_TRACE(c.stored);
        AppPausedWorld t;
        // Written before open(), which creates the component that reads and sets the mark.
        if (c.stored >= 0) StoredSettings::setInt(keys::FirstTime, c.stored);
        t.open();
        EXPECT_EQ(StoredSettings::getInt(keys::FirstTime), 1);
    }
}

} // namespace
