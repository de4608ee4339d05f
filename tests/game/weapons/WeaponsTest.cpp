// The gun position, its guns, the stick, the zoom lever, the sway and the level outcomes on a small rig
// built in code: Rig/Mount/Recoil/Player/Guns/{Main,AntiAir}, with the crosshair, sights, counter and
// HUD pieces beside it.
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/resources/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameTypes.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelOutcome.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunsManager.h"
#include "game/weapons/JoyStick.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/weapons/Scope.h"
#include "game/weapons/ScopeZoomHandler.h"
#include "game/weapons/WeaponsController.h"
#include "game/weapons/simpleFireGatling.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::SceneObject;

// Each test builds its own rig, so scene state never carries over. Values held in statics such as
// GameConstants do outlive a rig, and a test that changes one has to put it back or rely on
// start-up to reset it.
struct Rig {
    testing_support::TestWorld world;
    SceneObject* root = nullptr;
    SceneObject* mount = nullptr;
    SceneObject* player = nullptr;
    SceneObject* gunsObject = nullptr;
    SceneObject* crossHair = nullptr;
    SceneObject* scope = nullptr;
    SceneObject* gunModel = nullptr;
    SceneObject* counter = nullptr;
    SceneObject* scopeButton = nullptr;
    SceneObject* lever = nullptr;
    engine::Camera* aimCamera = nullptr;
    engine::Camera* hudCamera = nullptr;
    game::JoyStick* stick = nullptr;
    game::GunsManager* guns = nullptr;
    game::Gun* mainGun = nullptr;
    game::Gun* antiAir = nullptr;
    game::JoyStickFPSController* controller = nullptr;
    game::WeaponsController* flags = nullptr;
    game::simpleFireGatling* gatling = nullptr;

    // The tree is assembled under an inactive root, so every reference between the components is
    // in place before the root is switched on and the first frame runs. A component or reference
    // added here belongs before setActive(true).
    Rig() {
        game::registerGameTypes();
        // Several tests read the stored "GameOver" value. Without this wipe, a value left by an
        // earlier test could satisfy them.
        engine::StoredSettings::deleteAll();
        // An empty scene under this name is enough for the outcome tests, which only look at the
        // name of the active scene.
        world.scene("Game Over", [] {});
        root = world.object("Rig");
        root->setActive(false);
        auto* cam = world.object("AimCamera", root);
        aimCamera = world.add<engine::Camera>(cam);
        auto* hud = world.object("HudCamera", root);
        hudCamera = world.add<engine::Camera>(hud);
        // The stick and the lever lie at z = 0, so they are 10 units in front of this camera. The
        // tests use it to turn world positions into the screen positions that the touch and mouse
        // handlers take.
        hud->transform().setPosition({0, 0, -10});
        auto* stickObject = world.object("Stick", root);
        stick = world.add<game::JoyStick>(stickObject);
        stick->cameraObject = hud;
        crossHair = world.object("CrossHair", root);
        scope = world.object("ScopeView", root);
        // The crosshair starts shown and the scope view hidden, which is the unscoped state that
        // the toggle and weapon switch tests start from.
        scope->setActive(false);
        gunModel = world.object("GunModel", root);
        counter = world.object("Counter", root);
        world.add<engine::Text3D>(counter);
        scopeButton = world.object("ScopeButton", root);
        lever = world.object("Lever", root);

        mount = world.object("Mount", root);
        auto* recoil = world.object("Recoil", mount);
        player = world.object("Player", recoil);
        gunsObject = world.object("Guns", player);
        auto* mainObject = world.object("Main", gunsObject);
        // This has to stay the first child of the gun, because the scope test fetches the model
        // with child(0).
        world.object("MainModel", mainObject);
        mainGun = world.add<game::Gun>(mainObject);
        mainGun->power = 500;
        mainGun->isScoped = true;
        // The zoom test depends on this value: 60 − 20 gives the 40 degrees of travel it expects.
        mainGun->scopePower = 20;
        auto* aaObject = world.object("AntiAir", gunsObject);
        world.object("AntiAirModel", aaObject);
        antiAir = world.add<game::Gun>(aaObject);
        // isScoped is not set for this gun. The scope tests need it to be a gun without a scope.
        antiAir->power = 1000;
        guns = world.add<game::GunsManager>(gunsObject);
        flags = world.add<game::WeaponsController>(gunsObject);
        guns->crossHair = crossHair;
        guns->scope = scope;
        guns->crossHairCamera = aimCamera;
        guns->bulletShots = counter;
        guns->zoomLever = lever;
        guns->scopeButton = scopeButton;
        controller = world.add<game::JoyStickFPSController>(player);
        controller->joyStickObject = stickObject;
        controller->crossHair = crossHair;
        controller->scope = scope;
        controller->gun = gunModel;
        guns->joyStickFpsController = controller;
        auto* gatlingObject = world.object("Gatling", root);
        gatling = world.add<game::simpleFireGatling>(gatlingObject);
        controller->fireGatling = gatling;
        root->setActive(true);
        // One frame lets start-up finish, so a test sees the counter text and the selected gun as
        // soon as the constructor returns.
        world.frame();
    }

    std::string text() const { return counter->getComponent<engine::Text3D>()->text; }
};

// decide() answers whether the given outcome is the one that stands, so repeating the winner is
// still true while a different one is refused. Only reset() opens the decision again.
TEST(LevelOutcome, FirstDecidedOutcomeStands) {
    // The decision is static, so one made by an earlier test in the same process would still be
    // standing here.
    game::LevelOutcome::reset();
    EXPECT_TRUE(game::LevelOutcome::decide("LevelComplete"));
    EXPECT_TRUE(game::LevelOutcome::decide("LevelComplete"));
    EXPECT_FALSE(game::LevelOutcome::decide("Crash"));
    EXPECT_FALSE(game::LevelOutcome::decide("TimeUp"));
    EXPECT_EQ(game::LevelOutcome::decided, "LevelComplete");
    game::LevelOutcome::reset();
    EXPECT_TRUE(game::LevelOutcome::decide("TimeUp"));
}

TEST(GunsManager, StartsOnTheMainGunWithAnEmptyCounter) {
    // Stale values are planted before the rig is built, to prove that start-up clears them: index
    // 1 must become 0, and the 7 shots must read as 0 in the counter.
    game::GameConstants::gunIndex = 1;
    game::GameConstants::bulletShot = 7;
    Rig rig;
    EXPECT_EQ(game::GameConstants::gunIndex, 0);
    // The 50 is the level's shot allowance, a static that the shot counting test lowers to 3 and
    // sets back at its end.
    EXPECT_EQ(rig.text(), "0/50");
    EXPECT_TRUE(rig.mainGun->sceneObject().activeSelf());
    EXPECT_FALSE(rig.antiAir->sceneObject().activeSelf());
    EXPECT_EQ(rig.guns->gun.get(), rig.mainGun);
    EXPECT_TRUE(rig.scopeButton->activeSelf()); // the main gun has a scope
    EXPECT_EQ(rig.controller->gunManager.get(), rig.guns);
    EXPECT_EQ(rig.controller->maxHealth, 200);
}

// The flag names the gun and does not toggle it. If it toggled, the second switchGun(true) would
// bring the main gun back.
TEST(GunsManager, SwitchGunSelectsByFlagAndTwiceKeepsAntiAircraft) {
    Rig rig;
    rig.guns->switchGun(true);
    rig.guns->switchGun(true);
    EXPECT_EQ(game::GameConstants::gunIndex, 1);
    EXPECT_TRUE(rig.antiAir->sceneObject().activeSelf());
    EXPECT_FALSE(rig.mainGun->sceneObject().activeSelf());
    rig.guns->switchGun(false);
    EXPECT_EQ(rig.guns->gun.get(), rig.mainGun);
}

// enableScope() works as a toggle: the first call turns the scope on and the next turns it off.
// Turning on needs a gun with a scope, turning off does not.
TEST(GunsManager, ScopeToggle) {
    Rig rig;
    SceneObject* model = rig.mainGun->sceneObject().child(0);
    rig.guns->enableScope();
    EXPECT_TRUE(rig.guns->isScopeEnable);
    EXPECT_FALSE(rig.crossHair->activeSelf());
    EXPECT_TRUE(rig.scope->activeSelf());
    EXPECT_FALSE(model->activeSelf());

    // Off always works, even after switching to a gun without a scope.
    rig.aimCamera->fieldOfView = 35;
    // The zoom and lever are moved away from rest so that switching off has something to restore:
    // the view returns from 35 to 60 and the lever height from 0.7 to 0, while its x and z stay at
    // 2 and 3.
    rig.lever->transform().setLocalPosition({2, 0.7f, 3});
    rig.guns->switchGun(true);
    rig.guns->enableScope();
    EXPECT_FALSE(rig.guns->isScopeEnable);
    EXPECT_FLOAT_EQ(rig.aimCamera->fieldOfView, 60);
    EXPECT_EQ(rig.lever->transform().localPosition(), glm::vec3(2, 0, 3));
    EXPECT_TRUE(rig.crossHair->activeSelf());

    // On does nothing for a gun without a scope.
    rig.guns->enableScope();
    EXPECT_FALSE(rig.guns->isScopeEnable);
    EXPECT_TRUE(rig.crossHair->activeSelf());
}

// Firing is a state and not a count: two fire() calls are ended by one stopFire(), and stopping a
// gun that never fired changes nothing.
TEST(Gun, FireAndStopAreIdempotent) {
    Rig rig;
    rig.mainGun->stopFire();
    EXPECT_FALSE(rig.mainGun->isShooting);
    rig.mainGun->fire();
    rig.mainGun->fire();
    EXPECT_TRUE(rig.mainGun->isShooting);
    rig.mainGun->stopFire();
    EXPECT_FALSE(rig.mainGun->isShooting);
}

TEST(JoyStickFPSController, CountedShotsUpdateTheCounterAndTheAllowanceEndsTheLevel) {
    Rig rig;
    // The allowance changes after the rig has started, yet the counter shows "1/3", so the text is
    // built from the current value at each shot.
    game::GameConstants::bulletCountForLevel = 3;
    rig.controller->shoot();
    EXPECT_EQ(game::GameConstants::bulletShot, 1);
    EXPECT_EQ(rig.text(), "1/3");
    rig.controller->shoot();
    rig.controller->shoot();
    // justOneTime is true while the level is being played and turns false once it has ended, here
    // on the third of three shots.
    EXPECT_FALSE(rig.controller->justOneTime);
    EXPECT_EQ(engine::StoredSettings::getString("GameOver"), "Crash");
    // Put back for later tests, since the counter test expects "0/50" and a fresh rig does not
    // restore it.
    game::GameConstants::bulletCountForLevel = 50;
}

TEST(JoyStickFPSController, AimLimits) {
    struct Case {
        glm::vec3 euler; // before the frame, with a non-zero roll unless noted
        glm::vec3 expected;
    };
    // Angles run from 0 to 360, so 270.1 means −89.9 and 340.1 means −19.9. Yaw 95 is pulled back
    // to 89.9 and yaw 230 to 270.1, but 150 is left alone. Pitch 20 drops to 15.9 and 300 rises to
    // 340.1. Roll is cleared even when neither limit applies, as in the 10, 30 case.
    const Case cases[] = {
        {{0, 95, 5}, {0, 89.9f, 0}},    {{0, 150, 5}, {0, 150, 0}},  {{0, 230, 5}, {0, 270.1f, 0}},
        {{20, 0, 5}, {15.9f, 0, 0}},    {{300, 0, 5}, {340.1f, 0, 0}}, {{10, 30, 5}, {10, 30, 0}},
        {{20, 95, 0}, {20, 95, 0}}, // no roll: the limits are skipped
    };
    Rig rig;
    // One rig serves all cases because each overwrites the whole rotation, and the limits are
    // applied by a direct call with the stick at rest.
    for (const Case& c : cases) {
        rig.player->transform().setLocalEulerAngles(c.euler);
        rig.controller->crossHairMovement();
        const glm::vec3 e = rig.player->transform().localEulerAngles();
        // The tolerance absorbs the rounding of turning angles into a rotation and back.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.expected[i], 1e-2) << "case y=" << c.euler.y << " x=" << c.euler.x;
    }
    // This is the 15 degrees per second that the next test multiplies by the stick deflection.
    EXPECT_FLOAT_EQ(rig.controller->movementSpeed, 15);
}

// A stick moved 3 units from rest reports 1.5, half its offset, so one second turns the gun by 15
// × 1.5 = 22.5 degrees.
TEST(JoyStickFPSController, StickDeflectionTurnsTheGun) {
    Rig rig;
    // Hold the stick fully right: yaw grows by 15°/s × 1.5.
    rig.stick->transform().setPosition(rig.stick->oldPosition + glm::vec3(3, 0, 0));
    // Yaw starts near 0 and grows by about 22 degrees, so the plain difference never crosses the
    // wrap at 360.
    const float before = rig.player->transform().localEulerAngles().y;
    rig.world.seconds(1.0);
    const float turned = rig.player->transform().localEulerAngles().y - before;
    // The 0.6 degrees allow for roughly 0.027 s more or less of turning, because the turn is added
    // up frame by frame.
    EXPECT_NEAR(turned, 22.5f, 0.6f);
}

TEST(JoyStickFPSController, HealthWithoutAVideoPlaysOnUntilZero) {
    Rig rig;
    // Health starts at 200, so this hit leaves 5 and play goes on at normal speed.
    rig.controller->updatePlayerHealth(195);
    EXPECT_EQ(rig.controller->playerHealth, 5);
    EXPECT_TRUE(rig.controller->justOneTime);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // The hit takes 5 to −5. The level ends at zero or below, not only at exactly zero.
    rig.controller->updatePlayerHealth(10);
    EXPECT_FALSE(rig.controller->justOneTime);
    EXPECT_FALSE(rig.controller->chanvegiven);
    EXPECT_EQ(engine::StoredSettings::getString("GameOver"), "Crash");
}

TEST(JoyStickFPSController, HealthSaturatesOnHitsOfAnySize) {
    // Hit powers come from scene files and scripts; health stays at the ends of int instead of wrapping.
    struct Case {
        int first, second, health;
    };
    // In the first case 200 minus the lowest int would pass the top of the range, so health stops
    // at the maximum. In the second, 200 − 300 gives −100, and taking the largest int from that
    // lands 99 below the lowest int, so it stops at the minimum. Without the first hit of 300, the
    // second would still fit.
    for (const Case c : {Case{std::numeric_limits<int>::min(), 0, std::numeric_limits<int>::max()},
                         Case{300, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}}) {
        Rig rig;
        rig.controller->updatePlayerHealth(c.first);
        rig.controller->updatePlayerHealth(c.second);
        EXPECT_EQ(rig.controller->playerHealth, c.health);
    }
}

TEST(JoyStickFPSController, HealthRewardRestoresFullHealthAndTime) {
    Rig rig;
    rig.controller->updatePlayerHealth(150);
    // Stands for a game that is paused when the reward arrives, so the reward has to restart time
    // as well as refill health from 50 to 200.
    engine::Time::setTimeScale(0);
    rig.controller->HealthReward();
    EXPECT_EQ(rig.controller->playerHealth, 200);
    EXPECT_EQ(rig.controller->maxHealth, 200);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST(JoyStickFPSController, OutcomesAndTheirTiming) {
    struct Case {
        const char* method;
        const char* stored;
        double secondsToResult; // game seconds until "Game Over" is the scene
    };
    const Case cases[] = {{"gameOver", "Crash", 1.0}, {"timesUp", "TimeUp", 0.0}, {"levelCompleted", "LevelComplete", 0.0}};
    for (const Case& c : cases) {
        // A new rig for each case, since an outcome already decided would refuse the different one
        // that follows.
        Rig rig;
        rig.controller->invoke(c.method);
        EXPECT_EQ(engine::StoredSettings::getString("GameOver"), c.stored) << c.method;
        EXPECT_EQ(game::LevelOutcome::decided, c.stored);
        if (c.secondsToResult > 0) {
            // The delay is bracketed: the old scene must still be active at 0.9 s and the new one
            // at 1.1 s.
            rig.world.seconds(c.secondsToResult - 0.1);
            EXPECT_EQ(engine::SceneManager::activeName(), "Test") << c.method;
            rig.world.seconds(0.2);
        } else {
            // Outcomes without a delay still need one frame before the new scene becomes the
            // active one.
            rig.world.frame();
        }
        EXPECT_EQ(engine::SceneManager::activeName(), "Game Over") << c.method;
    }
}

TEST(JoyStickFPSController, ALaterOutcomeDoesNotOverwriteTheFirst) {
    Rig rig;
    rig.controller->gameOver();
    engine::Time::setTimeScale(0); // e.g. an offer that was open
    // Both of these normally change the scene at once. After gameOver() they must not replace the
    // stored result or cut its one second delay short, but time has to run again, because that
    // delay is counted in game seconds.
    rig.controller->timesUp();
    rig.controller->levelCompleted();
    EXPECT_EQ(engine::StoredSettings::getString("GameOver"), "Crash");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1); // never left frozen
    EXPECT_EQ(engine::SceneManager::activeName(), "Test");
    rig.world.seconds(1.1);
    EXPECT_EQ(engine::SceneManager::activeName(), "Game Over");
}

TEST(JoyStickFPSController, SwitchWeaponMovesTheMountAndTheSights) {
    Rig rig;
    // The mount is turned by 30 degrees first, to show that switching weapons also resets its
    // heading.
    rig.mount->transform().setLocalEulerAngles({0, 30, 0});
    rig.controller->switchWeapon(true);
    EXPECT_EQ(rig.mount->transform().localPosition(), glm::vec3(0, 20, -35));
    EXPECT_TRUE(rig.scope->activeSelf());
    EXPECT_FALSE(rig.gunModel->activeSelf());
    EXPECT_FALSE(rig.crossHair->activeSelf());
    EXPECT_EQ(game::GameConstants::gunIndex, 1);
    EXPECT_NEAR(rig.mount->transform().localEulerAngles().y, 0, 1e-4);
    rig.controller->switchWeapon(false);
    // Switching back returns the mount to the local origin, where the rig placed it, and not to a
    // remembered position.
    EXPECT_EQ(rig.mount->transform().localPosition(), glm::vec3(0));
    EXPECT_FALSE(rig.scope->activeSelf());
    EXPECT_TRUE(rig.crossHair->activeSelf());
    EXPECT_EQ(game::GameConstants::gunIndex, 0);
}

TEST(JoyStickFPSController, FiringSetsTheWeaponFlags) {
    struct Case {
        bool antiAir;
        bool start;
        bool gatling, grenade, shooting;
    };
    // The gatling and grenade flags follow the selected gun and stay set after firing stops. Only
    // the gun's own isShooting tells whether it is firing.
    const Case cases[] = {{false, true, true, false, true}, {false, false, true, false, false},
                          {true, true, false, true, true},  {true, false, false, true, false}};
    for (const Case& c : cases) {
        Rig rig;
        rig.controller->switchWeapon(c.antiAir);
        // A false start flag means started and then stopped, so those rows check what stopFire()
        // leaves behind and not an untouched gun.
        if (c.start) rig.controller->startFire();
        else {
            rig.controller->startFire();
            rig.controller->stopFire();
        }
        EXPECT_EQ(rig.flags->atGatling, c.gatling);
        EXPECT_EQ(rig.flags->atGrenade, c.grenade);
        EXPECT_EQ(rig.controller->getGun()->isShooting, c.shooting);
    }
}

// The smallest controller that serves the test: one state, no transitions and the "Firing"
// parameter, which is all that getBool() needs to show what was set.
engine::Ref<engine::AnimationControllerAsset> firingController() {
    auto asset = engine::AnimationControllerAsset::parse(
        R"({"parameters": [{"name": "Firing", "type": "bool"}], "states": [{"name": "Idle"}]})", "gatling.controller.json");
    return engine::Resources::add<engine::AnimationControllerAsset>("Test/Gatling", std::move(asset));
}

TEST(simpleFireGatling, RespondsOnlyWhileTheGatlingIsSelected) {
    struct Case {
        bool selected;
        bool hasSound;
        bool firingAfterStart;
        bool soundAfterStart;
    };
    // A gatling that is not selected ignores the start even though it has a sound. A selected one
    // without a sound still animates but leaves the audio alone.
    const Case cases[] = {{false, true, false, false}, {true, true, true, true}, {true, false, true, false}};
    for (const Case& c : cases) {
        testing_support::TestWorld world;
        game::registerGameTypes();
        auto* flagsObject = world.object("Guns");
        auto* flags = world.add<game::WeaponsController>(flagsObject);
        flags->atGatling = c.selected;
        auto* effect = world.object("Gatling");
        auto* own = world.add<engine::AnimationController>(effect);
        own->controller = firingController();
        auto* audio = world.add<engine::AudioSource>(effect);
        // Keeps the source from starting by itself. The test then takes its loop flag as the sign
        // that the firing sound was switched on.
        audio->playOnAwake = false;
        auto* gatling = world.add<game::simpleFireGatling>(effect);
        gatling->hasSound = c.hasSound;
        // The reference is already set without a frame having run, so the animation controller has
        // to be on the object before this component is added.
        EXPECT_EQ(gatling->ThisAnim.get(), own);
        gatling->fireGuardian();
        EXPECT_EQ(own->getBool("Firing"), c.firingAfterStart);
        EXPECT_EQ(audio->loop, c.soundAfterStart);
        // Stopping is checked in every case, including the one where the start was ignored and
        // there is nothing to stop.
        gatling->stopFiringGuardian();
        EXPECT_FALSE(own->getBool("Firing"));
        EXPECT_FALSE(audio->loop);
    }
}

// flag() takes a pointer to a member and reads it from the live controller, so callers can ask
// before one exists and get false.
TEST(WeaponsController, FlagsReadFalseWithoutAController) {
    testing_support::TestWorld world;
    game::registerGameTypes();
    EXPECT_FALSE(game::WeaponsController::flag(&game::WeaponsController::atGatling));
    auto* o = world.object("Flags");
    world.add<game::WeaponsController>(o)->atGatling = true;
    EXPECT_TRUE(game::WeaponsController::flag(&game::WeaponsController::atGatling));
    // No frame runs between the destroy and the next read, so the controller must stop being found
    // immediately and its old value of true must not show through.
    engine::SceneObject::destroy(o);
    EXPECT_FALSE(game::WeaponsController::flag(&game::WeaponsController::atGatling));
}

TEST(JoyStick, DragStaysWithinTheRadiusAndReleaseReturnsToRest) {
    Rig rig;
    game::JoyStick& stick = *rig.stick;
    EXPECT_EQ(stick.GetPosition(), glm::vec3(0));
    // The mouse handlers take screen positions, so the rest position is projected through the same
    // camera the stick was given.
    const glm::vec3 rest = rig.hudCamera->worldToScreenPoint(stick.oldPosition);
    stick.OnMouseDownEvent({rest.x, rest.y});
    // 2000 pixels is far past the edge. The stick stops 3 units from rest and reports half of
    // that, 1.5.
    stick.OnMouseDragEvent({rest.x + 2000, rest.y});
    EXPECT_NEAR(glm::length(stick.GetPosition()), 1.5f, 1e-3);
    EXPECT_NEAR(glm::length(stick.transform().position() - stick.oldPosition), 3.0f, 1e-3);
    stick.OnMouseUpEvent({rest.x, rest.y});
    EXPECT_EQ(stick.GetPosition(), glm::vec3(0));
}

TEST(ScopeZoomHandler, LeverHeightSetsTheFieldOfView) {
    Rig rig;
    auto* zoomObject = rig.world.object("Zoom");
    // Kept inactive until the references and lever range are set, because the zoom range is worked
    // out from the current gun during start-up.
    zoomObject->setActive(false);
    auto* zoom = rig.world.add<game::ScopeZoomHandler>(zoomObject);
    zoom->Lever = rig.lever;
    zoom->HudCamera = rig.hudCamera;
    zoom->scopeCam = rig.aimCamera;
    zoom->gManager = rig.guns;
    zoom->leverMinY = 0;
    zoom->leverMaxY = 1;
    zoomObject->setActive(true);
    rig.world.frame();
    EXPECT_FLOAT_EQ(zoom->zoomPercentage, 40); // 60 − the main gun's limit of 20

    struct Case {
        float height;   // wanted world height of the lever (its parent is the rig root at the origin)
        float expected; // field of view, degrees
    };
    // The view is 60 − 40 × height, with the height held between 0 and 1: 0.5 gives 40, 0 gives
    // 60, 1 gives 20, and 5 is treated as 1 and also gives 20.
    for (const Case c : {Case{0.5f, 40}, Case{0.0f, 60}, Case{1.0f, 20}, Case{5.0f, 20}}) {
        // The lever is placed 1 unit in front of the HUD camera (which sits at z = −10).
        const glm::vec3 screen = rig.hudCamera->worldToScreenPoint({0, c.height, -9});
        // The x passed in is 0 and not the projected screen.x, which shows that the lever takes
        // only its height from the touch.
        zoom->OnTouchMoved(0, screen.y);
        EXPECT_NEAR(rig.aimCamera->fieldOfView, c.expected, 0.05) << c.height;
        EXPECT_NEAR(rig.lever->transform().position().x, 0, 1e-3); // keeps its screen x
    }
}

TEST(Scope, SwayStaysSmallWithTheSceneFactors) {
    testing_support::TestWorld world;
    game::registerGameTypes();
    auto* camObject = world.object("Main");
    // The sway component sits on ScopeView, but the angles are read from the main camera, so this
    // camera has to be marked as main.
    world.add<engine::Camera>(camObject)->isMain = true;
    auto* view = world.object("ScopeView");
    auto* sway = world.add<game::Scope>(view);
    // Despite the names, these are small fractions, and the one degree limit below is checked for
    // these values only.
    sway->xDivider = 1.0f / 4800.0f;
    sway->yDivider = 1.0f / 4800.0f;
    for (int i = 0; i < 60; ++i) {
        world.seconds(1.0);
        glm::vec3 e = camObject->transform().localEulerAngles();
        // The std::ref wrappers let the loop bind float& to e.x and e.y. A plain list would hold
        // const copies, which float& cannot bind to.
        for (float& a : {std::ref(e.x), std::ref(e.y)}) {
            // Small negative angles read back as just under 360, so 359.5 has to become −0.5
            // before its size is compared.
            const float off = a > 180 ? a - 360 : a;
            // An assert ends the test at the first excess, instead of reporting up to 120 failures
            // over the 60 seconds.
            ASSERT_LT(std::abs(off), 1.0f);
        }
    }
}

} // namespace
