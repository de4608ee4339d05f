/*
 * Fires single laser shots on the key and runs a timed demo at the first selection. onFrame starts
 * the demo through demoFire, which hands the waiting to the routine demo(), so frames go on while
 * it sleeps. The loop flag of the shared audio source is raised and lowered by that routine.
 */
#include "game/weapons/simpleFireLaser.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/weapons/TurretFire.h"
#include "game/weapons/WeaponsController.h"

namespace game {

namespace tf = turret_fire;

namespace {
bool selected() { return WeaponsController::flag(&WeaponsController::atLaser); }
} // namespace

void simpleFireLaser::fireLaser() {
    if (!selected()) return;
    tf::trigger(firingAnimation, tf::kFire);
    tf::playClip(audio, FiringSound, hasSound, "simpleFireLaser");
}

void simpleFireLaser::stopFiring() {
    if (auto* s = audio.get()) s->stop();
}

void simpleFireLaser::demoFire() {
    tf::trigger(ThisAnim, tf::kDemoFire);
    // Raised here and not in onFrame, so a demo started through the method table also counts as
    // the first one.
    didFire = true;
    startRoutine(demo());
}

engine::Routine simpleFireLaser::demo() {
    co_await engine::waitSeconds(demoLoopDelay);
    tf::startLoop(audio, FiringSound, hasSound, "simpleFireLaser");
    co_await engine::waitSeconds(demoLoopSeconds);
    // This comes 2.5 s after the trigger: 0.5 s of delay plus 2 s of loop. The source is fetched
    // anew because it may be gone after the wait.
    if (auto* s = audio.get()) s->loop = false;
    rotating = true;
}

void simpleFireLaser::onFrame() {
    const bool on = selected();
    if (on && !didFire) demoFire();
    tf::idleTurn(transform(), rotating, on);
    tf::mouseSteer(transform(), on);
    if (on && tf::fireKey() == tf::FireKey::Pressed) fireLaser();
}

void simpleFireLaser::fields(engine::FieldVisitor& v) {
    FIELD(v, firingAnimation);
    FIELD(v, ThisAnim);
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
    FIELD(v, didFire);
    FIELD(v, rotating);
}

void simpleFireLaser::methods(engine::MethodTable<simpleFireLaser>& t) {
    METHOD(t, fireLaser);
    METHOD(t, stopFiring);
    METHOD(t, demoFire);
}

} // namespace game
