// The turret fire effects against their member table: which selection flag each start and stop needs,
// which controllers carry "Firing", the sound switch, the one-time selection demo, the guardian's
// patrol, the flak's idle turn and the laser's demo timing.
#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "game/GameTypes.h"
#include "game/weapons/Fire_Flak.h"
#include "game/weapons/Fire_Flamethrower.h"
#include "game/weapons/Fire_Gatling.h"
#include "game/weapons/Fire_Guardian.h"
#include "game/weapons/Fire_Laser.h"
#include "game/weapons/Fire_LightningGun.h"
#include "game/weapons/WeaponsController.h"
#include "game/weapons/flameThrower.h"
#include "game/weapons/simpleFire.h"
#include "game/weapons/simpleFireDrone.h"
#include "game/weapons/simpleFireFlak.h"
#include "game/weapons/simpleFireGatling.h"
#include "game/weapons/simpleFireGuardian.h"
#include "game/weapons/simpleFireLaser.h"
#include "game/weapons/simpleFireLightning.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::AnimationController;
using engine::AudioClipAsset;
using engine::AudioSource;
using engine::Ref;
using engine::SceneObject;
using game::WeaponsController;

// 5000 samples at 1000 a second last five seconds, longer than the timed checks that expect a clip
// to be still playing.
Ref<AudioClipAsset> clipOf(const std::string& path) {
    return AudioClipAsset::add(path, engine::AudioClip::fromSamples(path, 1, 1000, std::vector<float>(5000, 0.0f)));
}

/// A controller whose triggers show as states: "Fire" leads to "Shot", "DemoFire" to "Demo". "Patrol"
/// starts true so that a write of false shows.
Ref<engine::AnimationControllerAsset> turretController() {
    // The transitions start from any state and none leads back to "Idle". Once a trigger has been
    // taken, the state therefore stays visible until a test plays "Idle" again.
    return engine::Resources::add<engine::AnimationControllerAsset>(
        "Tests/Turret", engine::AnimationControllerAsset::parse(
                            R"({"parameters": [{"name": "Firing", "type": "bool"},
                                               {"name": "Patrol", "type": "bool", "default": true},
                                               {"name": "Fire", "type": "trigger"},
                                               {"name": "DemoFire", "type": "trigger"}],
                                "states": [{"name": "Idle"}, {"name": "Shot"}, {"name": "Demo"}],
                                "transitions": [{"from": "any", "to": "Shot", "conditions": [{"param": "Fire"}]},
                                                {"from": "any", "to": "Demo", "conditions": [{"param": "DemoFire"}]}]})",
                            "turret.controller.json"));
}

/// A turret: its own object with a controller and an audio source, a separate firing-effect
/// controller, a flame emitter, and the weapon selection.
struct Rig {
    testing_support::TestWorld world;
    WeaponsController* flags = nullptr;
    SceneObject* turret = nullptr;
    AnimationController* own = nullptr;
    AnimationController* effect = nullptr;
    AudioSource* audio = nullptr;
    engine::ParticleEmitter* flames = nullptr;
    Ref<AudioClipAsset> firing, windDown;
    /// The member added last found the turret's own controller at start.
    bool foundOwn = false;

    Rig() {
        game::registerGameTypes();
        engine::Time::setTimeScale(1.0f);
        // Key state is static, so a key left down by an earlier rig would otherwise carry over
        // into this one.
        engine::Input::reset();
        // Ties the input frame to the world's own frames, so that key changes made by a test are
        // handled in step with the components.
        world.engine.addSystem(engine::Phase::Input, [] { engine::Input::beginFrame(); });
        flags = world.object("Weapons")->addComponent<WeaponsController>();
        // Both controllers share this asset but keep their own parameter values, which is what
        // lets the tests tell the turret's "Firing" from the effect's.
        const auto controller = turretController();
        turret = world.object("Turret");
        own = turret->addComponent<AnimationController>();
        own->controller = controller;
        audio = turret->addComponent<AudioSource>();
        audio->playOnAwake = false;
        effect = world.object("Barrels", turret)->addComponent<AnimationController>();
        effect->controller = controller;
        flames = world.object("Flames", turret)->addComponent<engine::ParticleEmitter>();
        flames->playOnAwake = false;
        // Stopped explicitly as well, so that flames seen later can only come from the member
        // under test.
        flames->stop();
        firing = clipOf("Tests/FiringLoop");
        windDown = clipOf("Tests/FiringStop");
    }
    // Clears the resources while the world is still there, since members are destroyed after this
    // body.
    ~Rig() { engine::Resources::clear(); }

    /// Adds the member and gives it what a scene gives it; references a member finds by itself at
    /// start are left as found.
    template <class T> T* add(bool hasSound) {
        // The member classes differ in which references they have. The compile-time checks below
        // keep only the lines whose field exists in T, so one function serves every class in the
        // tables.
        T* m = turret->addComponent<T>();
        foundOwn = false;
        // Read straight after the component is added and before anything is assigned, so a match
        // can only come from the member's own lookup.
        if constexpr (requires { m->ThisAnim; }) foundOwn = m->ThisAnim.get() == own;
        if constexpr (requires { m->anim; }) foundOwn = m->anim.get() == own;
        // Assigned without a check for an existing value, so the firing effect is the "Barrels"
        // controller whatever the member found. ThisAnim and audio are filled in only when they
        // are still empty.
        if constexpr (requires { m->firingAnimation; }) m->firingAnimation = effect;
        if constexpr (requires { m->ThisAnim; })
            if (!m->ThisAnim.exists()) m->ThisAnim = own;
        if constexpr (requires { m->audio; })
            if (!m->audio.exists()) m->audio = audio;
        if constexpr (requires { m->flames; }) m->flames = flames;
        // These three fields are not guarded: a class without them fails to compile here.
        m->FiringSound = firing;
        m->stopfiringSound = windDown;
        m->hasSound = hasSound;
        return m;
    }
};

using Adder = std::function<engine::Component*(Rig&, bool hasSound)>;
// Hides the concrete class behind a function that returns the base component, so one table can
// hold different classes. The tests then call operations by name through invoke.
template <class T> Adder adder() {
    return [](Rig& r, bool hasSound) -> engine::Component* { return r.add<T>(hasSound); };
}

/// One looping member: its flag (none: it answers whatever is selected), its operations, which
/// controllers carry "Firing", whether it has flames, which parts of start and stop need the flag, and
/// whether it looks up its own controller at start.
struct Looping {
    const char* name;
    // Pointer to the selection flag inside WeaponsController, applied to the rig's own instance
    // with the ->* operator. It must be tested for null before use.
    bool WeaponsController::* flag;
    Adder add;
    // Operation names as passed to invoke, so they must match the registered names exactly; the
    // compiler cannot check them.
    const char* start;
    const char* stop;
    bool ownFiring, effectFiring, flames;
    // The stop has two separate conditions: stopNeedsFlag covers "Firing" and the flames,
    // stopSoundNeedsFlag the change to the wind-down clip. An unselected simpleFireGuardian, for
    // example, clears "Firing" on stop but leaves the loop sounding.
    bool startNeedsFlag, stopNeedsFlag, stopSoundNeedsFlag;
    bool findsOwnController;
};

// The booleans are positional, in the order of the fields above. simpleFireFlak has a flag but
// needs it for nothing here, so its rows show that selection makes no difference to its start and
// stop.
const Looping kLooping[] = {
    {"simpleFireGatling", &WeaponsController::atGatling, adder<game::simpleFireGatling>(), "fireGuardian",
     "stopFiringGuardian", true, true, false, true, true, true, true},
    {"simpleFire", nullptr, adder<game::simpleFire>(), "fireGuardian", "stopFiringGuardian", true, true, false,
     false, false, false, true},
    {"simpleFireDrone", &WeaponsController::atDrone, adder<game::simpleFireDrone>(), "fireDrone",
     "stopFiringDrone", true, true, false, true, true, true, true},
    {"simpleFireFlak", &WeaponsController::atFlak, adder<game::simpleFireFlak>(), "fireFlak", "stopFiringFlak",
     true, true, false, false, false, false, true},
    {"simpleFireGuardian", &WeaponsController::atGuardian, adder<game::simpleFireGuardian>(), "fireGuardian",
     "stopFiringGuardian", true, true, false, true, false, true, true},
    {"simpleFireLightning", &WeaponsController::atLightning, adder<game::simpleFireLightning>(), "fireLightning",
     "stopLightning", true, true, false, true, false, false, false},
    {"Fire_Flak", nullptr, adder<game::Fire_Flak>(), "fireFlak", "stopFiringFlak", true, false, false, false,
     false, false, true},
    {"Fire_Flamethrower", nullptr, adder<game::Fire_Flamethrower>(), "shootFire", "stopShootingFire", false, false,
     true, false, false, false, false},
    {"Fire_Gatling", nullptr, adder<game::Fire_Gatling>(), "fireGatling", "stopFiringGatling", true, false, false,
     false, false, false, true},
    {"Fire_Guardian", nullptr, adder<game::Fire_Guardian>(), "fireGuardian", "stopFiringGuardian", true, true,
     false, false, false, false, true},
    {"Fire_LightningGun", nullptr, adder<game::Fire_LightningGun>(), "fireLightning", "stopLightning", false,
     true, false, false, false, false, false},
    {"flameThrower", &WeaponsController::atFlame, adder<game::flameThrower>(), "shootFire", "stopShootingFire",
     true, false, true, true, true, true, true},
};

// Runs each member through the four combinations of selection and sound, with a new rig for each,
// so nothing carries over. No frame is run: the operations must take effect at once, and the
// selection demo, which comes with a frame, cannot mix in.
TEST(TurretFire, LoopingMembersFollowTheirFlagTestsAndSoundSwitch) {
    for (const Looping& m : kLooping) {
        for (const bool selected : {false, true}) {
            for (const bool hasSound : {true, false}) {
                SCOPED_TRACE(std::string(m.name) + (selected ? " selected" : " not selected") +
                             (hasSound ? ", with sound" : ", silent"));
                Rig r;
                engine::Component* c = m.add(r, hasSound);
                EXPECT_EQ(r.foundOwn, m.findsOwnController);
                // Members without a flag run both rounds with the same expectations.
                if (m.flag) r.flags->*m.flag = selected;

                const bool starts = !m.startNeedsFlag || selected;
                // A failed call ends the test, because the checks after it would say nothing about
                // the member.
                ASSERT_TRUE(c->invoke(m.start));
                EXPECT_EQ(r.own->getBool("Firing"), m.ownFiring && starts);
                EXPECT_EQ(r.effect->getBool("Firing"), m.effectFiring && starts);
                EXPECT_EQ(r.flames->isPlaying(), m.flames && starts);
                // Sound needs both an accepted start and the sound switch. Without them the source
                // stays silent and keeps looping off, as the rig left it.
                const bool loopPlays = starts && hasSound;
                EXPECT_EQ(r.audio->isPlaying(), loopPlays);
                EXPECT_EQ(r.audio->loop, loopPlays);
                if (loopPlays) {
                    EXPECT_EQ(r.audio->clip.get(), r.firing.get());
                }

                // Stop from a firing state, whether or not the start above was taken.
                r.own->setBool("Firing", true);
                r.effect->setBool("Firing", true);
                r.flames->play();
                r.audio->clip = r.firing;
                r.audio->loop = true;
                r.audio->play();
                ASSERT_TRUE(c->invoke(m.stop));
                const bool stops = !m.stopNeedsFlag || selected;
                // Everything was forced on above, so what the member does not control must stay
                // on. Fire_Flak, for example, clears "Firing" on its own controller but leaves the
                // effect's true.
                EXPECT_EQ(r.own->getBool("Firing"), !(m.ownFiring && stops));
                EXPECT_EQ(r.effect->getBool("Firing"), !(m.effectFiring && stops));
                EXPECT_EQ(r.flames->isPlaying(), !(m.flames && stops));
                // When this is false the stop must not touch the source at all: the firing clip is
                // still set and still looping.
                const bool windsDown = hasSound && (!m.stopSoundNeedsFlag || selected);
                EXPECT_EQ(r.audio->clip.get(), windsDown ? r.windDown.get() : r.firing.get());
                EXPECT_EQ(r.audio->loop, !windsDown);
                EXPECT_TRUE(r.audio->isPlaying()); // the wind-down, or the untouched loop
            }
        }
    }
}

// Covers members that fire one shot through a trigger. The shot must reach the effect controller
// as the "Shot" state and play its sound without looping.
TEST(TurretFire, SingleShotsTriggerFireAndPlayTheSoundOnce) {
    struct Case {
        const char* name;
        bool WeaponsController::* flag;
        Adder add;
        /// After stop: the source is stopped (else it plays on with looping off).
        bool stopStops;
    };
    const Case cases[] = {
        {"simpleFire", nullptr, adder<game::simpleFire>(), false},
        {"simpleFireLaser", &WeaponsController::atLaser, adder<game::simpleFireLaser>(), true},
        {"Fire_Laser", nullptr, adder<game::Fire_Laser>(), false},
    };
    for (const Case& m : cases) {
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(std::string(m.name) + (selected ? " selected" : " not selected"));
            Rig r;
            engine::Component* c = m.add(r, true);
            if (m.flag) r.flags->*m.flag = selected;
            // Not the frame's demo: the flag is set only for the shot.
            ASSERT_TRUE(c->invoke("fireLaser"));
            if (m.flag) r.flags->*m.flag = false;
            // A trigger only moves the controller when a frame runs, while the sound is expected
            // to have begun with the call.
            r.world.frame();
            const bool shoots = !m.flag || selected;
            EXPECT_EQ(r.effect->isInState("Shot"), shoots);
            EXPECT_EQ(r.audio->isPlaying(), shoots);
            EXPECT_FALSE(r.audio->loop);
            if (!shoots) continue;
            // Switched on by hand, so that a stop that only turns looping off leaves a visible
            // change.
            r.audio->loop = true;
            // simpleFire has its stop under another name than the two laser members.
            const char* stop = std::string(m.name) == "simpleFire" ? "stopFiringGuardian" : "stopFiring";
            ASSERT_TRUE(c->invoke(stop));
            if (m.stopStops) {
                EXPECT_FALSE(r.audio->isPlaying());
            } else {
                EXPECT_FALSE(r.audio->loop);
            }
        }
    }
}

TEST(TurretFire, SelectionDemoRunsOnceOnTheFirstSelectedFrame) {
    // The sound expected on the first selected frame: silent, looping, or playing once with
    // looping off.
    enum class Sound { None, Loop, Once };
    struct Case {
        const char* name;
        bool WeaponsController::* flag;
        Adder add;
        bool demo;
        Sound sound;
        bool flames;
        bool turns;
    };
    // simpleFireGatling has a flag but no demo, so its row checks that selection leaves it idle.
    // simpleFireGuardian shows its demo without a sound, even though the rig switches sound on.
    const Case cases[] = {
        {"simpleFireGatling", &WeaponsController::atGatling, adder<game::simpleFireGatling>(), false, Sound::None,
         false, false},
        {"simpleFireDrone", &WeaponsController::atDrone, adder<game::simpleFireDrone>(), true, Sound::Loop, false,
         false},
        {"simpleFireFlak", &WeaponsController::atFlak, adder<game::simpleFireFlak>(), true, Sound::Once, false,
         true},
        {"simpleFireGuardian", &WeaponsController::atGuardian, adder<game::simpleFireGuardian>(), true, Sound::None,
         false, false},
        {"simpleFireLightning", &WeaponsController::atLightning, adder<game::simpleFireLightning>(), true,
         Sound::Loop, false, false},
        {"flameThrower", &WeaponsController::atFlame, adder<game::flameThrower>(), true, Sound::Loop, true, false},
    };
    for (const Case& m : cases) {
        SCOPED_TRACE(m.name);
        Rig r;
        m.add(r, true);
        // Several unselected frames come first, because a demo tied to the member's first frame
        // instead of its selection would show here.
        r.world.frame(3);
        EXPECT_TRUE(r.own->isInState("Idle")) << "no demo before the selection";
        r.flags->*m.flag = true;
        r.world.frame();
        EXPECT_EQ(r.own->isInState("Demo"), m.demo);
        EXPECT_EQ(r.audio->isPlaying(), m.sound != Sound::None);
        EXPECT_EQ(r.audio->loop, m.sound == Sound::Loop);
        EXPECT_EQ(r.flames->isPlaying(), m.flames);
        // Deselect and select again: the demo does not come back.
        r.own->play("Idle");
        r.audio->stop();
        r.flames->stop();
        // The member has to see a frame with the flag off, or the second selection would not be a
        // new one.
        r.flags->*m.flag = false;
        r.world.frame();
        r.flags->*m.flag = true;
        r.world.frame();
        EXPECT_TRUE(r.own->isInState("Idle"));
        EXPECT_FALSE(r.audio->isPlaying());
        EXPECT_FALSE(r.flames->isPlaying());
    }
}

// Presses and releases F through the input system and a frame, unlike the earlier tests that call
// the operations directly. What the key does can differ from the operation: for simpleFire it
// drives only the effect controller, without sound, whereas its start operation drives both and
// plays the loop.
TEST(TurretFire, KeyFStartsAndStopsAsTheMemberTableSays) {
    struct Case {
        const char* name;
        bool WeaponsController::* flag;
        Adder add;
        /// The key works only while the member's flag is set.
        bool needsFlag;
        // What must be on one frame after F goes down, provided the key works for the member at
        // all.
        bool ownFiring, effectFiring, sound, shot, flames;
    };
    // simpleFireDrone has a flag but its key ignores it, so it must respond in both rounds.
    // simpleFireFlak is the opposite of its start operation: the key needs the flag.
    const Case cases[] = {
        {"simpleFireGatling", &WeaponsController::atGatling, adder<game::simpleFireGatling>(), true, true, true,
         true, false, false},
        {"simpleFire", nullptr, adder<game::simpleFire>(), false, false, true, false, false, false},
        {"simpleFireDrone", &WeaponsController::atDrone, adder<game::simpleFireDrone>(), false, false, true, false,
         false, false},
        {"simpleFireFlak", &WeaponsController::atFlak, adder<game::simpleFireFlak>(), true, true, true, true, false,
         false},
        {"simpleFireGuardian", &WeaponsController::atGuardian, adder<game::simpleFireGuardian>(), true, true, true,
         true, false, false},
        {"simpleFireLaser", &WeaponsController::atLaser, adder<game::simpleFireLaser>(), true, false, false, true,
         true, false},
        {"simpleFireLightning", &WeaponsController::atLightning, adder<game::simpleFireLightning>(), true, true,
         true, true, false, false},
        {"flameThrower", &WeaponsController::atFlame, adder<game::flameThrower>(), true, true, false, true, false,
         true},
    };
    for (const Case& m : cases) {
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(std::string(m.name) + (selected ? " selected" : " not selected"));
            Rig r;
            m.add(r, true);
            if (m.flag) r.flags->*m.flag = selected;
            // Let a selection demo run first and clear what it started.
            r.world.frame();
            // Three seconds outlast the longest demo, the laser's, whose sound stops looping about
            // 2.5 seconds after selection. Without the wait a demo could start sound in the middle
            // of the key check.
            r.world.seconds(3.0);
            r.own->play("Idle");
            r.effect->play("Idle");
            r.audio->stop();
            r.audio->loop = false;
            r.flames->stop();

            const bool works = !m.needsFlag || selected;
            engine::Input::keyDown(engine::keyFromName("f"));
            r.world.frame();
            EXPECT_EQ(r.own->getBool("Firing"), m.ownFiring && works);
            EXPECT_EQ(r.effect->getBool("Firing"), m.effectFiring && works);
            EXPECT_EQ(r.audio->isPlaying(), m.sound && works);
            EXPECT_EQ(r.effect->isInState("Shot"), m.shot && works);
            EXPECT_EQ(r.flames->isPlaying(), m.flames && works);
            // After the release nothing may be left firing, also in rounds where the press was
            // ignored. The audio is not checked, since a stop may leave a wind-down clip playing.
            engine::Input::keyUp(engine::keyFromName("f"));
            r.world.frame();
            EXPECT_FALSE(r.own->getBool("Firing"));
            EXPECT_FALSE(r.effect->getBool("Firing"));
            EXPECT_FALSE(r.flames->isPlaying());
        }
    }
}

// "Patrol" defaults to true, so only a written false is visible. It must not appear while the
// guardian has never been selected, and must appear once it is deselected after its demo.
TEST(TurretFire, GuardianPatrolFollowsTheFlagOnlyAfterItsDemo) {
    Rig r;
    r.add<game::simpleFireGuardian>(false);
    r.world.frame(3);
    EXPECT_TRUE(r.own->getBool("Patrol")) << "untouched before the first selection";
    r.flags->atGuardian = true;
    r.world.frame();
    EXPECT_TRUE(r.own->getBool("Patrol"));
    r.flags->atGuardian = false;
    // The first frame on which the flag's off state has to reach the controller.
    r.world.frame();
    EXPECT_FALSE(r.own->getBool("Patrol"));
    r.flags->atGuardian = true;
    r.world.frame();
    EXPECT_TRUE(r.own->getBool("Patrol"));
}

// Selection starts the turn once, deselection ends it, and a second selection must not bring it
// back. The rate follows from the angle gained over a measured time.
TEST(TurretFire, FlakTurnsAtSixtyDegreesASecondFromItsFirstSelectionUntilDeselected) {
    Rig r;
    auto* flak = r.add<game::simpleFireFlak>(false);
    r.world.frame();
    EXPECT_FALSE(flak->rotating);
    r.flags->atFlak = true;
    r.world.frame();
    ASSERT_TRUE(flak->rotating);
    // Taken after the frame that started the turn, so whatever that frame added is not counted.
    const float start = r.turret->transform().localEulerAngles().y;
    r.world.seconds(1.0);
    // One second at 60 degrees a second gives 60. The tolerance of 1.5 degrees equals 0.025
    // seconds of turning, which absorbs frame steps.
    EXPECT_NEAR(r.turret->transform().localEulerAngles().y - start, 60.0f, 1.5f);
    r.flags->atFlak = false;
    r.world.frame();
    EXPECT_FALSE(flak->rotating);
    // The angle is read after the frame that ended the turn, so from here on it has to stay the
    // same.
    const float stopped = r.turret->transform().localEulerAngles().y;
    r.world.seconds(0.5);
    EXPECT_FLOAT_EQ(r.turret->transform().localEulerAngles().y, stopped);
    // Selected again, it stays still: the demo that started the turn has run.
    r.flags->atFlak = true;
    r.world.seconds(0.5);
    EXPECT_FLOAT_EQ(r.turret->transform().localEulerAngles().y, stopped);
    // A guardian turns only after rotate(), and only while selected.
    Rig g;
    auto* guardian = g.add<game::simpleFireGuardian>(false);
    g.flags->atGuardian = true;
    // Long enough for the guardian's selection demo to have run, which shows that this demo starts
    // no turn, unlike the flak's.
    g.world.seconds(0.5);
    EXPECT_FLOAT_EQ(g.turret->transform().localEulerAngles().y, 0.0f);
    guardian->rotate();
    g.world.seconds(0.5);
    // Half a second at 60 degrees a second gives 30 degrees, measured from the zero checked above.
    EXPECT_NEAR(g.turret->transform().localEulerAngles().y, 30.0f, 1.5f);
}

// Checks the demo's timing on game time. The animation starts on the selected frame, the sound
// loop follows half a second later, and two seconds after that the looping ends and the turn
// begins.
TEST(TurretFire, LaserDemoLoopsItsSoundFromHalfASecondForTwoSecondsThenTurns) {
    Rig r;
    auto* laser = r.add<game::simpleFireLaser>(true);
    r.flags->atLaser = true;
    r.world.frame();
    // Read after the first selected frame, so the sample times count from the moment the demo
    // began.
    const double start = engine::Time::gameTime();
    EXPECT_TRUE(laser->didFire);
    EXPECT_TRUE(r.own->isInState("Demo"));
    // State expected once this many seconds of game time have passed since the demo began.
    struct Sample {
        double at;
        bool playing, loop, rotating;
    };
    // The samples lie 0.05 seconds on either side of the changes at 0.5 and 2.5 seconds. At 2.55
    // the source still plays although looping is off, because the five-second clip is allowed to
    // run out.
    for (const Sample s : {Sample{0.45, false, false, false}, Sample{0.55, true, true, false},
                           Sample{2.45, true, true, false}, Sample{2.55, true, false, true}}) {
        while (engine::Time::gameTime() - start < s.at) r.world.frame();
        SCOPED_TRACE(s.at);
        EXPECT_EQ(r.audio->isPlaying(), s.playing);
        EXPECT_EQ(r.audio->loop, s.loop);
        EXPECT_EQ(laser->rotating, s.rotating);
    }
    // The demo ends by switching looping off and not by a change to the wind-down clip.
    EXPECT_EQ(r.audio->clip.get(), r.firing.get());
}

} // namespace
