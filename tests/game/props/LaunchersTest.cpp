/*
 * Checks the launchers by giving them orders directly and then stepping a test world frame by
 * frame, with times measured in game time. The fixture supplies the shared selection flags and
 * builds a mount with a controller, a sound source, a flash and a smoke emitter, which a test then
 * wires into the launcher it adds. The cannon and grenade tests look at those effects over time,
 * the salvo test counts which projectiles were ordered to fire, and the last test follows a single
 * rocket from its order through ignition to free flight. In these tests the references are set and
 * one frame is run before the first order.
 */
#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "game/GameTypes.h"
#include "game/props/Fire_Cannon.h"
#include "game/props/Fire_Missile.h"
#include "game/props/Fire_Rocket.h"
#include "game/props/GrenadeLauncher.h"
#include "game/props/Rocket.h"
#include "game/weapons/WeaponsController.h"
#include "game/weapons/missile.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::SceneObject;

namespace {

/// The launcher's controller in the current world; each world's reset drops the last one.
engine::Ref<engine::AnimationControllerAsset> launcherController() {
    // The static handle outlives a world, so exists() decides whether it can still be used. When
    // the asset has been dropped, the controller is parsed and added again under the same name.
    static engine::Ref<engine::AnimationControllerAsset> c;
    if (c.exists()) return c;
    c = engine::Resources::add<engine::AnimationControllerAsset>(
        "Tests/Launcher", engine::AnimationControllerAsset::parse(
                              R"({"parameters": [{"name": "Fire", "type": "trigger"},
                                                 {"name": "RaiseMissileRack", "type": "bool"}],
                                  "states": [{"name": "Idle"}]})",
                              "launcher.controller.json"));
    return c;
}

struct Launchers : ::testing::Test {
    Launchers() {
        game::registerGameTypes();
        engine::Time::setTimeScale(1.0f);
        flags = world.object("Weapons")->addComponent<game::WeaponsController>();
    }

    /// A launcher object with its animation controller and a sound source, a flash and a smoke emitter.
    SceneObject* mount(const char* name) {
        // Each call overwrites flash and smoke, so those two fields refer to the latest mount; a
        // test with two mounts would have to save the first pair.
        SceneObject* o = world.object(name);
        o->addComponent<engine::AnimationController>()->controller = launcherController();
        auto* s = o->addComponent<engine::AudioSource>();
        s->playOnAwake = false;
        // The samples are all zero because the tests ask only whether the source is playing, not
        // what is heard.
        s->clip = engine::AudioClipAsset::add("Tests/Launch",
                                              engine::AudioClip::fromSamples("Tests/Launch", 1, 1000, std::vector<float>(2000, 0.0f)));
        flash = world.object("Flash", o);
        // The flash starts switched off so that a later activeSelf() of true can only come from
        // the shot.
        flash->setActive(false);
        smoke = world.object("Smoke", o)->addComponent<engine::ParticleEmitter>();
        smoke->playOnAwake = false;
        smoke->stop(); // it started when it was added
        return o;
    }

    testing_support::TestWorld world;
    game::WeaponsController* flags = nullptr;
    SceneObject* flash = nullptr;
    engine::ParticleEmitter* smoke = nullptr;
};

// Times count from the first shot, and a second one at 0.1 seconds must not extend the effects. At
// 0.25 the second shot is only about 0.15 seconds old, yet the flash is already out; at 1.25 it is
// about 1.15 old, yet the smoke has stopped.
TEST_F(Launchers, OverlappingShotsShowTheFlashUntilPointTwoAndSmokeUntilOnePointTwo) {
    auto* cannon = mount("Cannon")->addComponent<game::Fire_Cannon>();
    cannon->cannonFlash = flash;
    cannon->grenadeSmoke = smoke;
    cannon->hasSound = true;
    world.frame();
    const double start = engine::Time::gameTime();
    cannon->FireCannon();
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_TRUE(cannon->audioSource->isPlaying());
    struct Sample {
        double at;
        bool flashOn, smokeOn;
    };
    bool secondFired = false;
    for (const Sample s : {Sample{0.15, true, false}, Sample{0.25, false, true}, Sample{1.15, false, true},
                           Sample{1.25, false, false}}) {
        while (engine::Time::gameTime() - start < s.at) {
            world.frame();
            // The second shot goes off in the first frame at or past 0.1 seconds, which falls
            // before the first sample at 0.15. The flag keeps it to one extra shot over all the
            // samples.
            if (!secondFired && engine::Time::gameTime() - start >= 0.1) {
                cannon->FireCannon();
                secondFired = true;
            }
        }
        EXPECT_EQ(flash->activeSelf(), s.flashOn) << s.at << " at " << engine::Time::gameTime() - start;
        EXPECT_EQ(smoke->isPlaying(), s.smokeOn) << s.at << " at " << engine::Time::gameTime() - start;
    }
}

TEST_F(Launchers, GrenadeLauncherFiresOnlyWhileSelectedAndOncePerPress) {
    SceneObject* o = mount("Grenade");
    auto* g = o->addComponent<game::GrenadeLauncher>();
    g->grenadeFlash = flash;
    g->grenadeSmoke = smoke;
    g->hasSound = true;
    world.frame();
    // No selection flag has been set yet, so this order must leave the flash, the sound and
    // didFire untouched.
    g->FireGrenade();
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_FALSE(g->audioSource->isPlaying());
    EXPECT_FALSE(g->didFire);
    EXPECT_EQ(game::GrenadeLauncher::instance.get(), g);
    // The player controller selects the grenade and fires once per press: no automatic double shot.
    flags->atGrenade = true;
    g->FireGrenade();
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_EQ(engine::routineCount(g), 1);
    // The shot's routine must have ended by 1.5 seconds, and no further FireGrenade call may be
    // waiting, which would be a second shot nobody ordered.
    world.seconds(1.5);
    EXPECT_FALSE(g->isCallPending("FireGrenade"));
    EXPECT_EQ(engine::routineCount(g), 0);
}

// Both lists are longer than their limit and get one order more than it: 14 rockets with 13
// orders, 6 missiles with 5. The count therefore has to stop at the limit and not at the end of
// the list or of the orders.
TEST_F(Launchers, SalvosStopAtTwelveRocketsAndFourMissiles) {
    auto* rockets = world.object("Rockets")->addComponent<game::Fire_Rocket>();
    for (int i = 0; i < 14; ++i) rockets->RocketList.push_back(world.object("R", &rockets->sceneObject())->addComponent<game::Rocket>());
    auto* missiles = mount("Missiles")->addComponent<game::Fire_Missile>();
    for (int i = 0; i < 6; ++i) missiles->missileList.push_back(world.object("M", &missiles->sceneObject())->addComponent<game::missile>());
    world.frame();
    for (int i = 0; i < 13; ++i) rockets->fireRocket();
    for (int i = 0; i < 5; ++i) missiles->fireMissile();
    EXPECT_EQ(rockets->num, 12);
    EXPECT_EQ(missiles->num, 4);
    // Projectiles are used in list order: indexes 0 to 11 are fired and 12 and 13 stay on the
    // rack.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(rockets->RocketList[static_cast<std::size_t>(i)]->fire, i < 12) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(missiles->missileList[static_cast<std::size_t>(i)]->fire, i < 4) << i;
    missiles->raiseRack();
    EXPECT_TRUE(missiles->anim->getBool("RaiseMissileRack"));
}

TEST_F(Launchers, OrderedRocketIgnitesAfterTwoSecondsAndLeavesItsMovingRack) {
    SceneObject* rack = world.object("Rack");
    SceneObject* r = world.object("Rocket", rack);
    SceneObject* exhaust = world.object("Exhaust", r);
    exhaust->setActive(false);
    auto* rocket = r->addComponent<game::Rocket>();
    rocket->rocketExhaust = exhaust;
    rocket->speed = 20;
    world.frame();
    rocket->fire = true;
    const double start = engine::Time::gameTime();
    // The rack moves 0.1 along x before every frame, carrying the rocket as its child until
    // launch. The limit of 3 seconds ends the loop if the rocket never launches, and the time
    // check below then fails.
    while (!rocket->launched && engine::Time::gameTime() - start < 3) {
        rack->transform().setPosition(rack->transform().position() + glm::vec3(1, 0, 0) * 0.1f);
        world.frame();
        // The exhaust has to light in the same frame in which launched turns true, neither earlier
        // nor later.
        EXPECT_EQ(exhaust->activeSelf(), rocket->launched);
    }
    EXPECT_NEAR(engine::Time::gameTime() - start, 2.0, 0.05);
    world.frame();
    EXPECT_EQ(r->parent(), nullptr);
    const glm::vec3 at = r->transform().position();
    // By now the rack has moved about 12 units, roughly 120 frames of 0.1. Sending it back to the
    // origin would drag a rocket that was still attached along x, so an unchanged x shows that it
    // flies free.
    rack->transform().setPosition({0, 0, 0});
    world.seconds(0.5);
    // At speed 20, half a second of flight covers 10 units along z.
    EXPECT_NEAR(r->transform().position().z - at.z, 10.0f, 0.5f);
    EXPECT_NEAR(r->transform().position().x, at.x, 1e-4);
}

} // namespace
