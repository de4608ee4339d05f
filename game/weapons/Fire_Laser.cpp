/*
 * Runs a laser's single shot and its timed demonstration as routines, both acting on
 * firingAnimation and on the one audio source found at creation. Because they share that source,
 * stopFiring also ends a loop that the demonstration began.
 */
#include "game/weapons/Fire_Laser.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/weapons/TurretFire.h"

namespace game {

namespace tf = turret_fire;

void Fire_Laser::onCreate() { audio = sceneObject().getComponent<engine::AudioSource>(); }

void Fire_Laser::fireLaser() { startRoutine(shot()); }

engine::Routine Fire_Laser::shot() {
    tf::trigger(firingAnimation, tf::kFire);
    tf::playClip(audio, FiringSound, hasSound, "Fire_Laser");
    co_await engine::waitSeconds(shotRestSeconds);
}

void Fire_Laser::stopFiring() {
    if (auto* s = audio.get()) s->loop = false;
}

void Fire_Laser::demoFire() { startRoutine(demo()); }

engine::Routine Fire_Laser::demo() {
    tf::trigger(firingAnimation, tf::kDemoFire);
    co_await engine::waitSeconds(demoLoopDelay);
    tf::startLoop(audio, FiringSound, hasSound, "Fire_Laser");
    co_await engine::waitSeconds(demoLoopSeconds);
    // The source is looked up again because it may have gone during the wait. The loop flag falls
    // 2.5 seconds after the trigger: 0.5 before the sound starts and 2.0 of looping.
    if (auto* s = audio.get()) s->loop = false;
}

void Fire_Laser::fields(engine::FieldVisitor& v) {
    FIELD(v, firingAnimation);
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
}

void Fire_Laser::methods(engine::MethodTable<Fire_Laser>& t) {
    METHOD(t, fireLaser);
    METHOD(t, stopFiring);
    METHOD(t, demoFire);
}

} // namespace game
