// The HUD controller and its controls on a small gameplay scene built in code: the HUD camera looking
// at four sprite controls with colliders (fire, brake, pause, help), the bars, banner, overlays, the
// sound manager, the train and a player rig with its two guns. Taps and pointer releases go through
// the input queue, so they reach the HUD the way a finger does.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/render/UiButton.h"
#include "engine/render/UiImage.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/Tween.h"
#include "game/ads/BannerAdManager.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelOutcome.h"
#include "game/core/StoredKeys.h"
#include "game/ride/AnimationEventsScript.h"
#include "game/ride/AnimationTimeController.h"
#include "game/ride/GamePlayController.h"
#include "game/ride/HudCameraScript.h"
#include "game/ride/Loading.h"
#include "game/ride/TrainController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunsManager.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/weapons/SoundManager.h"
#include "game/weapons/WeaponsController.h"
#include "game/weapons/simpleFireGatling.h"
#include "tests/game/screens/MenuWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneManager;
using engine::SceneObject;
using engine::StoredSettings;
using game::HudCameraScript;
namespace keys = game::keys;

// A null parent puts the object at the scene root. The active flag is applied before the caller
// adds components, so overlays built with `active` false are already hidden when they are filled
// in.
SceneObject* make(const char* name, SceneObject* parent = nullptr, bool active = true) {
    SceneObject* o = SceneObject::create(name, parent);
    o->setActive(active);
    return o;
}

/// A sprite control with a collider in front of the HUD camera, at world (x, y, 10).
SceneObject* control(const char* name, float x, float y) {
    SceneObject* o = make(name);
    // The HUD camera object is never moved in `buildLevel`, and the controls share depth 10 with
    // the banner and the checklist.
    o->transform().setPosition({x, y, 10.0f});
    // At 1.5 wide, the colliders of the four controls cannot overlap: Fire covers x from -3.75 to
    // -2.25 and Brake from 2.25 to 3.75, and the upper pair starts at y 1.25 while the lower pair
    // ends at -1.25. A touch aimed at one centre therefore hits one control.
    o->addComponent<engine::BoxCollider>()->size = {1.5f, 1.5f, 0.2f};
    o->addComponent<engine::SpriteDrawer>();
    return o;
}

/// The gameplay scene. `withEvents` false leaves the progress bar without its animation events.
void buildLevel(bool withEvents) {
    SceneObject* hudObject = make("HUD");
    auto* camera = hudObject->addComponent<engine::Camera>();
    camera->isMain = true;
    auto* listener = hudObject->addComponent<engine::AudioListener>();
    auto* hud = hudObject->addComponent<HudCameraScript>();
    hud->HudCamera = camera;
    hud->audioListener = listener;
    hud->raceButton = control("Fire", -3.0f, -2.0f);
    hud->breakButton = control("Brake", 3.0f, -2.0f);
    // The brake carries two pictures: the `SpriteDrawer` from `control()`, which changes with
    // sprite taps, and this `UiImage`, which `RunTrain` changes. Tests read them apart through
    // `drawn()` and `image()`.
    hud->breakButton->addComponent<engine::UiImage>();
    hud->pauseButton = control("Pause", 3.0f, 2.0f);
    hud->helpButton = control("Help", -3.0f, 2.0f);
    SceneObject* sw = make("Switch");
    sw->addComponent<engine::UiImage>();
    sw->addComponent<engine::UiButton>();
    hud->switchButton = sw;
    hud->healthBar = make("HealthBar");
    hud->timeBar = make("TimeBar");
    hud->lifesNumber = make("Lives");
    SceneObject* banner = make("Banner");
    // Starts at x = 8, the right end of the slide; the banner test expects 8, then 0, then -8.
    banner->transform().setPosition({8.0f, 3.0f, 10.0f});
    banner->addComponent<engine::SpriteDrawer>();
    hud->levelStrip = banner;
    // Blood, the loading overlay, the pause menu and the help screen start inactive, so a test
    // that later finds one shown knows that the HUD switched it on.
    hud->blood = make("Blood", nullptr, false);
    SceneObject* loading = make("Loading", nullptr, false);
    loading->addComponent<game::Loading>();
    hud->loading = loading;
    hud->pauseMenu = make("PauseMenu", nullptr, false);
    hud->hudObj = make("Controls");
    hud->helpScreen = make("HelpScreen", nullptr, false);
    hud->insideView = make("InsideView");
    hud->outsideView = make("OutsideView");
    // No HUD field receives this object, so its name is the only link to it. `EarningBands`
    // switches it off to hold the clock, and the free mode test expects it hidden once time has
    // run out.
    make("life and time");
    // The route notices: the objective bar with its text and tick, and the checklist at rest.
    SceneObject* bar = make("ObjectiveBar");
    bar->addComponent<engine::SpriteDrawer>();
    make("BarText", bar)->addComponent<engine::Text3D>();
    hud->objectiveDialog = bar;
    hud->objectiveCheck = make("Tick", bar, false);
    SceneObject* checkList = make("CheckList");
    // The rest height is -7. The checklist test reads it from the scene and expects the dialog to
    // leave to 5 below it, at -12.
    checkList->transform().setPosition({0.0f, -7.0f, 10.0f});
    hud->checkListDialog = checkList;
    SceneObject* progress = make("ProgressBar");
    // The component is optional because HUD set-up ends early without it, which one test shows by
    // a clock that never moves.
    if (withEvents) progress->addComponent<game::AnimationEventsScript>()->progressBar = progress;
    hud->progressBar = progress;

    SceneObject* sounds = make("Sounds");
    auto* effects = sounds->addComponent<engine::AudioSource>();
    auto* manager = sounds->addComponent<game::SoundManager>();
    manager->effectsSource = effects;
    manager->trainSound = sounds->addComponent<engine::AudioSource>();
    hud->soundManager = manager;

    auto* train = make("Train")->addComponent<game::TrainController>();
    // The brake test asserts this stopped state before it calls `startTrainOnStart`, so the start
    // has something to change.
    train->isStoped = true;

    // The player rig: Mount/Recoil/Player/Guns/{Main, AntiAir}.
    SceneObject* rig = make("Rig");
    // The innermost call runs first, so this builds Mount under Rig, then Recoil, then Player.
    // `mainGun()` looks the gun up by this exact path, so renaming or moving a level breaks it.
    SceneObject* player = make("Player", make("Recoil", make("Mount", rig)));
    SceneObject* guns = make("Guns", player);
    auto* mainGun = make("Main", guns)->addComponent<game::Gun>();
    make("AntiAir", guns)->addComponent<game::Gun>();
    (void)mainGun;
    auto* gunsManager = guns->addComponent<game::GunsManager>();
    guns->addComponent<game::WeaponsController>();
    SceneObject* crossHair = make("CrossHair", rig);
    gunsManager->crossHair = crossHair;
    auto* controller = player->addComponent<game::JoyStickFPSController>();
    controller->crossHair = crossHair;
    controller->scope = make("ScopeView", rig, false);
    controller->gun = make("GunModel", rig);
    controller->fireGatling = make("Gatling", rig)->addComponent<game::simpleFireGatling>();
    // The guns manager and the controller share one crosshair, and the manager also needs the
    // controller. This link comes last because the controller is created after the manager.
    gunsManager->joyStickFpsController = controller;
    hud->jSFpsController = controller;

    // The persistent banner manager, as every scene clones it.
    make("Managers")->addComponent<game::BannerAdManager>();

    SceneObject* levels = make("Levels");
    // All scenery starts hidden and the names count from 0, so a test can see which one the
    // gameplay controller switched on.
    for (int i = 0; i < 3; ++i) make(("Scenery" + std::to_string(i)).c_str(), levels, false);
    make("GamePlay")->addComponent<game::GamePlayController>()->LevelObject = levels;
}

/// Sprites for every path the HUD loads, so a test can tell which one a drawer or image shows.
engine::Ref<engine::Sprite> sprite(const std::string& path) {
    // Looks for an existing sprite before adding one, so repeated calls for a path give the same
    // handle. The tests compare handles, since every sprite added here has the same plain white
    // pixels.
    auto existing = engine::Resources::load<engine::Sprite>(path);
    if (existing.exists()) return existing;
    return engine::Resources::add<engine::Sprite>(path, engine::Sprite::solid(4, 4, engine::Color{1, 1, 1, 1}));
}

// The constructor only prepares sprites, stored level and scene builders; no level exists until
// `open()`. A test can therefore change stored settings in between and have set-up read them.
struct HudWorld : menu_test::MenuWorld {
    explicit HudWorld(int level = 1, engine::AdPolicy policy = engine::AdPolicy::Fill, bool withEvents = true)
        : MenuWorld(policy) {
        for (const char* p : {"2D/GamePlay/Race", "2D/GamePlay/Race2", "2D/GamePlay/Break", "2D/GamePlay/Break2",
                              "2D/Update/gatling", "2D/Update/antiair-craft"})
            sprite(p);
        // Covers banners 0 to 16, the whole range of levels that the lives test walks through.
        for (int i = 0; i <= 16; ++i) sprite("2D/LevelSelection/Levels Text/l" + std::to_string(i));
        // The stored level counts from 1 and `levelNo` from 0: level 3 is stored as 3 and gives
        // `levelNo` 2, which shows Scenery2. Both must be in place before the scene loads.
        StoredSettings::setInt(keys::Level, level);
        game::GameConstants::levelNo = level - 1;
        // `withEvents` is captured by value because the builder runs after the constructor has
        // returned, and again when a restart loads the level anew. Both level names build the same
        // objects, so differences between career and free mode come from the scene name alone.
        w.scene("Level_1", [withEvents] { buildLevel(withEvents); });
        w.scene("Level_0", [withEvents] { buildLevel(withEvents); });
        // Empty scenes are enough here, as the tests only check which one became active. They have
        // no HUD, so `hud()` must not be used after arriving in one.
        for (const char* other : {"Main Menu", "Game Over"}) w.scene(other, [] {});
    }
    void open(const std::string& scene = "Level_1") {
        // A failed assertion returns from `open()` only, and the calling test carries on. The
        // frame after the load gives set-up its turn, so the clock may already be slightly below
        // 1000 when a test first reads it.
        ASSERT_TRUE(w.loadNow(scene));
        w.frame();
    }
    // Fetched anew on each call, so after a restart it gives the new scene's HUD. A level must be
    // open, because the instance is dereferenced without a check.
    HudCameraScript& hud() const { return *HudCameraScript::Instance.get(); }
    game::TrainController& train() const { return *game::TrainController::Instance.get(); }
    game::Gun& mainGun() const { return *SceneObject::find("Rig/Mount/Recoil/Player/Guns/Main")->getComponent<game::Gun>(); }
    // Searches inactive objects too, since many checks concern overlays that are hidden at that
    // moment.
    SceneObject& obj(const char* name) const { return *SceneObject::findIncludingInactive(name); }
    // Reads the object's own flag and ignores its parents: the tick counts as shown even if the
    // objective bar around it is off.
    bool shown(const char* name) const { return obj(name).activeSelf(); }
    engine::HandleId drawn(const char* name) const { return obj(name).getComponent<engine::SpriteDrawer>()->sprite.handle(); }
    engine::HandleId image(const char* name) const { return obj(name).getComponent<engine::UiImage>()->sprite.handle(); }
    // Asking for an unregistered path adds a sprite at that moment, too late for a HUD that has
    // already loaded its own. Paths used in expectations should be registered in the constructor.
    static engine::HandleId path(const std::string& p) { return sprite(p).handle(); }

    /// Top-left pixel position of a control's centre, as a finger or the mouse gives it.
    glm::vec2 at(const char* name) const {
        const glm::vec3 s = hud().HudCamera->worldToScreenPoint(obj(name).transform().position());
        // Screen points from the camera count y from the bottom, while input counts from the top,
        // hence the flip. On a screen 600 high, y = 150 becomes 450.
        return {s.x, static_cast<float>(engine::Screen::height()) - s.y};
    }
    // Only queues the event; the next `w.frame()` handles it. That lets a test put several finger
    // events into one frame.
    void touchDown(int id, const char* name) { engine::Input::touchDown(id, at(name)); }
    void touchUp(int id, const char* name) { engine::Input::touchUp(id, at(name)); }
    /// A mouse click on a control: touch 0 and the pointer, pressed in one frame, released in the next.
    void click(const char* name) {
        engine::Input::mouseDown(engine::MouseButton::Left, at(name));
        w.frame();
        engine::Input::mouseUp(engine::MouseButton::Left, at(name));
        w.frame();
    }
    /// A finger tap on a control, pressed in one frame and lifted in the next.
    void tap(int id, const char* name) {
        touchDown(id, name);
        w.frame();
        touchUp(id, name);
        w.frame();
    }
};

TEST(HudSetUp, LivesByStoredLevelTheClockAndTheBanner) {
    struct Case {
        int level;
        int lifes;
    };
    // Samples both edges of each band: levels 1 to 4 give five lives, 5 to 8 four, 9 to 12 three
    // and 13 to 15 two. Levels 0 and 16 lie outside the bands, with 1000 and 0.
    for (const Case c : {Case{0, 1000}, Case{1, 5}, Case{4, 5}, Case{5, 4}, Case{8, 4}, Case{9, 3}, Case{12, 3},
                         Case{13, 2}, Case{15, 2}, Case{16, 0}}) {
        HudWorld t(c.level);
        // A leftover value written before `open()`, so the zero read below shows that set-up
        // clears the earning of an earlier run.
        StoredSettings::setInt(keys::Earning, 77);
        t.open();
        SCOPED_TRACE(c.level);
        EXPECT_EQ(t.hud().lifes, c.lifes);
        EXPECT_EQ(t.hud().totalTime, 1000.0f);
        EXPECT_NEAR(t.hud().mytime, 1000.0f, 0.1f);
        EXPECT_EQ(StoredSettings::getInt(keys::Earning), 0);
        EXPECT_EQ(t.drawn("Banner"), HudWorld::path("2D/LevelSelection/Levels Text/l" + std::to_string(c.level)));
        EXPECT_TRUE(t.hud().mAudioSource2.exists()) << "the effects source is added at set-up";
        EXPECT_TRUE(t.hud().startTimer.start == -1.0 && !t.hud().startTimer.isStarted);
    }
}

TEST(HudSetUp, BannerSlidesInStaysAndLeavesByTheThirdSecond) {
    HudWorld t;
    t.open();
    // Reads the position afresh at each call, so the three checks follow the moving banner.
    const auto x = [&] { return t.obj("Banner").transform().position().x; };
    // The checks sit just beside the turning points: still waiting at 0.9 s, centred at 2.1 s,
    // gone to the left by 3.1 s. The tween count then shows that nothing is left running on the
    // banner.
    t.w.seconds(0.9);
    EXPECT_NEAR(x(), 8.0f, 1e-3f);
    t.w.seconds(1.2); // 2.1 s
    EXPECT_NEAR(x(), 0.0f, 0.2f);
    t.w.seconds(1.0); // 3.1 s
    EXPECT_NEAR(x(), -8.0f, 1e-3f);
    EXPECT_EQ(engine::Tween::count(&t.obj("Banner")), 0u);
}

TEST(HudSetUp, ProgressEventsReachTheHudAndWithoutThemTheClockNeverStarts) {
    {
        // The inner block destroys this world before the next one is built, so the two never exist
        // together.
        HudWorld t;
        t.open();
        auto* events = t.obj("ProgressBar").getComponent<game::AnimationEventsScript>();
        EXPECT_EQ(events->progressBarFinished_Event.subscriberCount(), 1u);
        events->progressBarCompleteTrigger();
        EXPECT_FALSE(t.shown("ProgressBar"));
        events->showProgressBar();
        EXPECT_TRUE(t.shown("ProgressBar"));
    }
    HudWorld t(1, engine::AdPolicy::Fill, false);
    t.open();
    t.w.seconds(1.0);
    // An exact comparison, unlike the tolerance in the set-up test: not even one frame may have
    // been taken off the clock.
    EXPECT_EQ(t.hud().mytime, 1000.0f) << "set-up stops before it finds the clock's bar";
}

TEST(HudClock, EarningBands) {
    struct Case {
        float fraction;
        int earning;
    };
    HudWorld t;
    t.open();
    t.obj("life and time").setActive(false); // the clock stands; the bands still apply
    // The top bound is exclusive: 0.81 earns 200 but exactly 0.8 earns 150. The lower bounds are
    // only bracketed, between 0.6 and 0.5 and between 0.4 and 0.3.
    for (const Case c : {Case{0.95f, 200}, Case{0.81f, 200}, Case{0.8f, 150}, Case{0.6f, 150}, Case{0.5f, 120},
                         Case{0.4f, 120}, Case{0.3f, 90}, Case{0.1f, 90}}) {
        // No band yields -1, so a call that left the earning untouched would fail instead of
        // passing on the previous case's value.
        t.hud().earning = -1;
        t.hud().timeBarValue = c.fraction;
        t.hud().gameCalculation();
        EXPECT_EQ(t.hud().earning, c.earning) << c.fraction;
    }
}

TEST(HudClock, RunsOnGameTimeAndStandsWhilePausedOrInHelp) {
    HudWorld t;
    t.open();
    t.w.seconds(2.0);
    const float afterTwo = t.hud().mytime;
    // The tolerance leaves room for the frame that `open()` runs before the two seconds begin.
    EXPECT_NEAR(afterTwo, 1000.0f - 2.0f, 0.05f);
    EXPECT_NEAR(t.obj("TimeBar").transform().localScale().x, t.hud().timeBarValue, 1e-6f);
    EXPECT_LT(t.hud().timeBarValue, afterTwo / 1000.0f) << "the bar runs one frame ahead";

    t.hud().pauseFunction();
    t.w.seconds(1.0);
    EXPECT_EQ(t.hud().mytime, afterTwo);
    t.hud().resumeFunction();

    t.click("Help");
    // Read after the click, because the game may still run during the frames the click takes. From
    // here on the value must not change at all.
    const float inHelp = t.hud().mytime;
    t.w.seconds(1.0);
    EXPECT_EQ(t.hud().mytime, inHelp);
}

TEST(HudClock, RunningOutEndsTheCareerLevelAsTimeUpButNeverTheFreeMode) {
    for (const char* scene : {"Level_1", "Level_0"}) {
        HudWorld t;
        t.open(scene);
        // At 1/60 s a frame, 0.05 s lasts three frames, so five frames take the clock past zero
        // and leave time for the scene change.
        t.hud().mytime = 0.05f;
        t.w.frame(5);
        const bool career = std::string(scene) == "Level_1";
        SCOPED_TRACE(scene);
        EXPECT_EQ(SceneManager::activeName(), career ? "Game Over" : "Level_0");
        EXPECT_EQ(StoredSettings::getString(keys::GameOver), career ? "TimeUp" : "");
        // Only the career run records its time; the free mode hides its clock and stays in the
        // level.
        EXPECT_EQ(StoredSettings::hasKey(keys::Time), career);
        if (!career) {
            EXPECT_FALSE(t.shown("life and time"));
        }
    }
}

TEST(HudClock, RecordingALevelEndKeepsAnOutcomeDecidedBefore) {
    HudWorld t;
    t.open();
    t.hud().earning = 150;
    t.hud().mytime = 321.7f;
    // The first decided outcome wins. With a crash already decided, `setPrefrences` still stores
    // earning and time but leaves the reason alone; after `reset()` the same call records a
    // completed level.
    ASSERT_TRUE(game::LevelOutcome::decide(keys::Crash));
    StoredSettings::setString(keys::GameOver, keys::Crash);
    t.hud().setPrefrences();
    EXPECT_EQ(StoredSettings::getInt(keys::Earning), 150);
    // The time is cut to whole seconds, not rounded: 321.7 is stored as 321.
    EXPECT_EQ(StoredSettings::getInt(keys::Time), 321);
    EXPECT_EQ(StoredSettings::getString(keys::GameOver), "Crash");

    game::LevelOutcome::reset();
    t.hud().setPrefrences();
    EXPECT_EQ(StoredSettings::getString(keys::GameOver), "LevelComplete");
}

TEST(HudHealth, BarScaleAndBloodFlash) {
    struct Case {
        int current, total;
        float scale; // expected bar scale, from a full bar
    };
    // A normal hit scales the bar to current / total, so 150 of 200 gives 0.75. A negative health,
    // or a total of zero or less, leaves the bar as it was, and the blood still flashes.
    for (const Case c : {Case{150, 200, 0.75f}, Case{0, 200, 0.0f}, Case{-5, 200, 1.0f}, Case{50, 0, 1.0f},
                         Case{50, -10, 1.0f}}) {
        // A new world for each case, since a rejected value keeps the old scale and the expected 1
        // holds only from a full bar.
        HudWorld t;
        t.open();
        t.hud().updateHealthBar(c.current, c.total);
        EXPECT_FLOAT_EQ(t.obj("HealthBar").transform().localScale().x, c.scale) << c.current << "/" << c.total;
        EXPECT_TRUE(t.shown("Blood"));
    }
}

TEST(HudHealth, TwoHitsWithinTheFlashShowOneFlash) {
    HudWorld t;
    t.open();
    t.hud().updateHealthBar(100, 200);
    t.w.frame(); // 1/60 s: still shown
    EXPECT_TRUE(t.shown("Blood"));
    // The flash outlasts one frame but not two, counted from the first hit. Had this second hit
    // restarted it, the blood would still show after the next frame.
    t.hud().updateHealthBar(90, 200); // does not extend the flash
    t.w.frame();
    EXPECT_FALSE(t.shown("Blood"));
    EXPECT_FALSE(t.hud().isBloodShown);
    // The bar stands at 90 / 200 = 0.45 here, so the full scale below comes from the reward.
    t.hud().HealthReward();
    EXPECT_EQ(t.obj("HealthBar").transform().localScale(), glm::vec3(1.0f));
}

TEST(HudLives, ALifeLocksOutTheNextForThePulseExceptInFreeMode) {
    for (const char* scene : {"Level_1", "Level_0"}) {
        HudWorld t;
        t.open(scene);
        const int start = t.hud().lifes;
        const bool career = std::string(scene) == "Level_1";
        t.hud().consumeLife();
        t.w.seconds(1.0);
        t.hud().consumeLife();
        // In the career the second loss, one second after the first, falls within the pulse and is
        // ignored: five lives become four and stay four. The third, at 1.4 s, counts and leaves
        // three. Free mode takes a life each time.
        EXPECT_EQ(t.hud().lifes, career ? start - 1 : start - 2) << scene;
        t.w.seconds(0.4); // past the 1.2 s pulse
        t.hud().consumeLife();
        EXPECT_EQ(t.hud().lifes, career ? start - 2 : start - 3) << scene;
    }
}

TEST(HudPause, PauseAndResumeWithTheirAds) {
    // Runs the same steps with ads filled and with ads off. Pausing must work alike in both; only
    // the ad requests differ.
    for (const auto policy : {engine::AdPolicy::Fill, engine::AdPolicy::Off}) {
        HudWorld t(1, policy);
        t.open();
        t.click("Pause");
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(t.hud().isPause);
        EXPECT_FALSE(t.shown("Controls"));
        EXPECT_TRUE(t.shown("PauseMenu"));
        EXPECT_FALSE(t.hud().audioListener->enabled());
        const bool ads = policy == engine::AdPolicy::Fill;
        EXPECT_EQ(t.requested("interstitial 2"), ads);
        EXPECT_EQ(t.requested("banner_show 2"), ads);

        // The pause and help controls do not answer while paused.
        t.click("Pause");
        t.click("Help");
        EXPECT_FALSE(t.hud().isHelpShown);

        // Cleared by hand so that the check below proves resuming sets it again.
        t.hud().consumeLifeFlag = false;
        t.hud().resumeFunction();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(t.hud().isPause);
        EXPECT_TRUE(t.shown("Controls"));
        EXPECT_FALSE(t.shown("PauseMenu"));
        EXPECT_TRUE(t.hud().audioListener->enabled());
        EXPECT_TRUE(t.hud().consumeLifeFlag);
        EXPECT_EQ(t.requested("banner_hide 2"), ads);
        EXPECT_EQ(t.requested("banner_show 0"), ads);
    }
}

TEST(HudSceneChange, AfterFourRealSecondsBehindTheOverlayEvenWhenFrozen) {
    struct Case {
        const char* from;
        // A member pointer lets one loop drive all three ways of leaving a level through the same
        // wait.
        void (HudCameraScript::*op)();
        const char* to;
        bool banner; // the gameplay banner is asked for at once
    };
    for (const Case c : {Case{"Level_1", &HudCameraScript::Restart, "Level_1", true},
                         Case{"Level_0", &HudCameraScript::Restart, "Level_0", true},
                         Case{"Level_1", &HudCameraScript::Home, "Main Menu", true},
                         Case{"Level_1", &HudCameraScript::loadNextLevel, "Game Over", false}}) {
        HudWorld t;
        t.open(c.from);
        // Pausing puts the time scale at 0, so a wait counted in game time would never end. This
        // makes the case prove that real time is used.
        t.hud().pauseFunction();
        // Kept only to compare addresses. Once the scene has changed it must not be dereferenced.
        HudCameraScript* before = &t.hud();
        (t.hud().*c.op)();
        SCOPED_TRACE(c.to);
        EXPECT_TRUE(t.shown("Loading"));
        EXPECT_EQ(t.requested("banner_show 0"), c.banner);
        // 3.9 s is just short of the four-second wait and the next 0.2 s carries it over, so the
        // change is pinned between 3.9 and 4.1 s.
        t.w.seconds(3.9);
        EXPECT_EQ(HudCameraScript::Instance.get(), before);
        t.w.seconds(0.2);
        EXPECT_EQ(SceneManager::activeName(), c.to);
        // Only the level scenes build a HUD, so a new instance is expected just for names that
        // begin with `Level_`.
        if (std::string(c.to).rfind("Level_", 0) == 0) {
            EXPECT_NE(HudCameraScript::Instance.get(), before);
        }
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "no scene starts frozen";
    }
}

TEST(HudSceneChange, ASecondChangeDuringTheWaitIsIgnored) {
    HudWorld t;
    t.open();
    t.hud().Home();
    t.w.seconds(1.0);
    t.hud().Restart();
    t.hud().loadNextLevel();
    // Makes 4.5 s since `Home`, whose wait is then over. The two later calls have neither replaced
    // its target nor restarted its wait.
    t.w.seconds(3.5);
    EXPECT_EQ(SceneManager::activeName(), "Main Menu");
}

TEST(HudTouch, FireByTouchKeepsFiringUntilATouchEndsOnIt) {
    HudWorld t;
    t.open();
    t.touchDown(0, "Fire");
    t.w.frame();
    EXPECT_TRUE(t.mainGun().isShooting);
    EXPECT_EQ(t.drawn("Fire"), HudWorld::path("2D/GamePlay/Race2"));
    t.touchUp(0, "Pause"); // ends off the button: still firing
    t.w.frame();
    EXPECT_TRUE(t.mainGun().isShooting);
    // Another finger than the one that began the firing: what stops the gun is a touch ending on
    // the button, whichever finger it belongs to.
    t.tap(1, "Fire");
    EXPECT_FALSE(t.mainGun().isShooting);
    EXPECT_EQ(t.drawn("Fire"), HudWorld::path("2D/GamePlay/Race"));
    EXPECT_FALSE(t.hud().raceIsOn);
}

TEST(HudTouch, SeveralFingersInOneFrameAreHandledInOrder) {
    HudWorld t;
    t.open();
    // The brake acts on release, so the finger goes down a frame earlier and its lift can share a
    // frame with the press on fire.
    t.touchDown(0, "Brake");
    t.w.frame();
    // In one frame: finger 0 lifts off the brake, finger 1 lands on fire.
    t.touchUp(0, "Brake");
    t.touchDown(1, "Fire");
    t.w.frame();
    EXPECT_TRUE(t.mainGun().isShooting);
    EXPECT_TRUE(t.hud().isTrainStopped) << "the brake release was handled too";
}

TEST(HudTouch, BrakeSpriteButtonTogglesTheTrainAndItsSprite) {
    HudWorld t;
    t.open();
    ASSERT_TRUE(t.train().isStoped);
    t.hud().startTrainOnStart();
    EXPECT_FALSE(t.train().isStoped);
    EXPECT_FALSE(t.hud().isTrainStopped);
    struct Step {
        bool trainStopped, buttonState;
        const char* sprite;
    };
    // The start left the train running, so the taps stop it, run it and stop it again. The sprite
    // follows the state: `Break` while stopped, `Break2` while running.
    for (const Step s : {Step{true, true, "2D/GamePlay/Break"}, Step{false, false, "2D/GamePlay/Break2"},
                         Step{true, true, "2D/GamePlay/Break"}}) {
        t.tap(0, "Brake");
        EXPECT_EQ(t.train().isStoped, s.trainStopped);
        EXPECT_EQ(t.hud().isTrainStopped, s.buttonState);
        EXPECT_EQ(t.drawn("Brake"), HudWorld::path(s.sprite));
    }
}

TEST(HudButtons, RunTrainAfterTheStartChangesTheImageFirstThenBrakes) {
    HudWorld t;
    t.open();
    t.hud().startTrainOnStart();
    struct Step {
        bool trainStopped;
        const char* image;
    };
    // The start does not bring the image into step, so the first call only changes the picture and
    // the train runs on. From the second call, train and image change together.
    for (const Step s : {Step{false, "2D/GamePlay/Break2"}, Step{true, "2D/GamePlay/Break"},
                         Step{false, "2D/GamePlay/Break2"}}) {
        t.hud().RunTrain();
        EXPECT_EQ(t.train().isStoped, s.trainStopped);
        EXPECT_EQ(t.image("Brake"), HudWorld::path(s.image));
    }
}

TEST(HudButtons, HelpFreezesAndMutesUntilClosedWithTheSameButton) {
    HudWorld t;
    t.open();
    auto* music = t.obj("Sounds").getComponent<engine::AudioSource>();
    t.click("Help");
    EXPECT_TRUE(t.hud().isHelpShown);
    EXPECT_TRUE(t.shown("HelpScreen"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(music->mute);
    // Input is still handled at time scale 0; otherwise help could not be closed by the button
    // that opened it.
    t.click("Help");
    EXPECT_FALSE(t.hud().isHelpShown);
    EXPECT_FALSE(t.shown("HelpScreen"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(music->mute);
}

TEST(HudButtons, InterfaceFiringAndTheSwitchButton) {
    HudWorld t;
    t.open();
    auto* button = t.obj("Switch").getComponent<engine::UiButton>();
    t.hud().StartFiring();
    EXPECT_TRUE(t.mainGun().isShooting);
    // Two stops within a second schedule two restores of the switch button.
    button->interactable = false;
    t.hud().StopFiring();
    EXPECT_FALSE(t.mainGun().isShooting);
    t.w.seconds(0.5);
    t.hud().StopFiring();
    t.w.seconds(0.6);
    // Counted from the first stop, this is 1.1 s, when the first restore has run. The button is
    // then disabled again, and the second restore, from the stop at 0.5 s, must enable it by 1.6
    // s.
    EXPECT_TRUE(button->interactable);
    button->interactable = false;
    t.w.seconds(0.5);
    EXPECT_TRUE(button->interactable);

    struct Step {
        bool antiAir;
        const char* image;
    };
    // The button shows the weapon it would switch to, so with the anti-aircraft gun active it
    // shows the gatling. The HUD and the controller each keep a flag, and the two must agree.
    for (const Step s : {Step{true, "2D/Update/gatling"}, Step{false, "2D/Update/antiair-craft"}}) {
        t.hud().SwitchWeapon();
        EXPECT_EQ(t.hud().isAntiAirCraftGunActive, s.antiAir);
        EXPECT_EQ(t.hud().jSFpsController->isAntiAircraftActive, s.antiAir);
        EXPECT_EQ(t.image("Switch"), HudWorld::path(s.image));
    }
}

TEST(HudRoute, UnloadingHidesTheViewsRecordsTheEndAndStartsItsTimer) {
    HudWorld t;
    t.open();
    t.hud().truckStartAnimation();
    EXPECT_TRUE(t.hud().startTimer.isStarted);
    EXPECT_FALSE(t.shown("Controls"));
    // Brings the controls back after the start animation, so finding them hidden again below is
    // the work of `animateTruck`.
    t.hud().enableStartObjects(true);
    EXPECT_TRUE(t.shown("Controls"));
    t.hud().animateTruck();
    EXPECT_FALSE(t.shown("InsideView") || t.shown("OutsideView") || t.shown("Controls"));
    EXPECT_FALSE(t.hud().HudCamera->enabled());
    EXPECT_TRUE(t.hud().endTimer.isStarted);
    EXPECT_EQ(StoredSettings::getString(keys::GameOver), "LevelComplete");
    t.hud().playBreakSound();
    EXPECT_TRUE(t.hud().isBrakeApplied && t.hud().hornTimer.isStarted);
}

TEST(GamePlayController, ShowsTheSceneryOfTheLevel) {
    // Level 3 gives index 2, the last of the three scenery objects.
    HudWorld t(3);
    t.open();
    EXPECT_FALSE(t.shown("Scenery0"));
    EXPECT_TRUE(t.shown("Scenery2"));
    EXPECT_TRUE(game::GamePlayController::Instance.exists());
}

TEST(AnimationTimeController, SlowAndNormalTime) {
    HudWorld t;
    t.open();
    auto* c = t.obj("HUD").addComponent<game::AnimationTimeController>();
    c->slowTime();
    EXPECT_EQ(engine::Time::timeScale(), 0.2f);
    c->normalTime();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(Timer, StopwatchOnSceneTime) {
    HudWorld t;
    t.open();
    game::Timer timer;
    // A timer that was never started does not toggle, whatever its period.
    EXPECT_FALSE(timer.Toggle());
    timer.SetTimeDuration(0.5f);
    timer.StartTimer();
    t.w.seconds(1.0);
    EXPECT_EQ(timer.GetElapsedTime(), 1);
    // One second has passed against a period of 0.5, so this toggle succeeds and begins a new
    // period, which makes the immediate second call fail.
    EXPECT_TRUE(timer.Toggle());
    EXPECT_FALSE(timer.Toggle()) << "within the period";
    timer.pause();
    t.w.seconds(2.0);
    EXPECT_NEAR(timer.GetElapsedSeconds(), 1.0f, 0.05f) << "stands while paused";
    timer.resume();
    // The two paused seconds do not count. Only these 0.6 s are added, which is enough for the
    // second toggle.
    t.w.seconds(0.6);
    EXPECT_TRUE(timer.Toggle());
    EXPECT_EQ(timer.GetToggleCount(), 2);
    // The scene clock has run for only about 3.6 s, so moving the start 100 s forward puts it in
    // the future, and the timer resets itself, its count included.
    timer.Increment(100.0f); // start beyond the clock: reset
    EXPECT_FALSE(timer.isStarted);
    EXPECT_EQ(timer.GetToggleCount(), 0);
}

TEST(HudDialogs, TheProgressEventMarksTheHeldRoutePoint) {
    struct Case {
        const char* tag;
        bool gas;
        bool recorded; // "GameOver" = "LevelComplete"
    };
    for (const Case c : {Case{"gasStation", true, false}, Case{"endPosition", false, true}}) {
        SCOPED_TRACE(c.tag);
        HudWorld t;
        t.open();
        SceneObject* point = make("RoutePoint");
        point->tag = c.tag;
        // The HUD holds the point in `hitObject` until the progress event arrives. The point's tag
        // then decides: a gas station gets its tick and is hidden, while the end position records
        // the level as complete and stays active. The reference is dropped in both cases.
        t.hud().showProgressBar(point);
        EXPECT_TRUE(t.shown("ProgressBar"));
        t.obj("ProgressBar").getComponent<game::AnimationEventsScript>()->progressBarCompleteTrigger();
        EXPECT_EQ(t.hud().gasStation, c.gas);
        EXPECT_EQ(t.shown("ObjectiveBar/Tick"), c.gas);
        EXPECT_EQ(point->activeSelf(), !c.gas);
        EXPECT_EQ(StoredSettings::getString(keys::GameOver) == keys::LevelComplete, c.recorded);
        EXPECT_FALSE(t.hud().hitObject.exists());
        EXPECT_FALSE(t.shown("ProgressBar"));
        t.w.seconds(1.0);
        EXPECT_EQ(SceneManager::activeName(), "Level_1") << "a route point never loads a scene";
    }
}

TEST(HudDialogs, PausingSendsTheShownCheckListAwayOnceTheGameRunsAgain) {
    HudWorld t;
    t.open();
    const float rest = t.obj("CheckList").transform().position().y;
    t.hud().showGasStationDialog();
    EXPECT_TRUE(t.hud().checkListDialogeShown);
    t.w.seconds(1.0);
    t.hud().pauseFunction();
    // The flag falls as soon as the game is paused, but the movement runs on game time and starts
    // only after resuming.
    EXPECT_FALSE(t.hud().checkListDialogeShown);
    t.w.seconds(10.0);
    EXPECT_NEAR(t.obj("CheckList").transform().position().y, rest, 1e-4) << "held at time scale 0";
    t.hud().resumeFunction();
    t.w.seconds(2.1);
    EXPECT_NEAR(t.obj("CheckList").transform().position().y, rest - 5.0f, 1e-4);
    // Four more seconds of game time, to show that nothing left over from the dialog's own
    // sequence brings it back.
    t.w.seconds(4.0);
    EXPECT_NEAR(t.obj("CheckList").transform().position().y, rest - 5.0f, 1e-4) << "and stays away";
}

} // namespace
