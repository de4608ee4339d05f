/*
 * Drives the guardian turret from the selection flag: a demo trigger at the first selection, a
 * patrol bool that follows the selection afterwards, then idle turn, steering and the fire key.
 * onFrame reads the flag once, while fireGuardian and stopFiringGuardian read it again because
 * they can also be called through the method table.
 */
#include "game/weapons/simpleFireGuardian.h"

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
bool selected() { return WeaponsController::flag(&WeaponsController::atGuardian); }
} // namespace

void simpleFireGuardian::onCreate() {
    ThisAnim = sceneObject().getComponent<engine::AnimationController>();
    audio = sceneObject().getComponent<engine::AudioSource>();
    didFire = false;
}

void simpleFireGuardian::fireGuardian() {
    if (!selected()) return;
    tf::setFiring({&ThisAnim, &firingAnimation}, true);
    tf::startLoop(audio, FiringSound, hasSound, "simpleFireGuardian");
}

void simpleFireGuardian::stopFiringGuardian() {
    // Only the wind-down sound depends on the selection. The Firing bool is lowered in either
    // case, so a stop that comes after a weapon switch still ends the firing animation.
    if (selected()) tf::stopLoop(audio, stopfiringSound, hasSound, "simpleFireGuardian");
    tf::setFiring({&ThisAnim, &firingAnimation}, false);
}

void simpleFireGuardian::onFrame() {
    const bool on = selected();
    if (on && !didFire) {
        // Set ahead of the Patrol update below, so Patrol already goes up in the demo's own frame;
        // before the first selection it is not written at all.
        didFire = true;
        tf::trigger(ThisAnim, tf::kDemoFire);
    }
    // Patrol follows the selection once the guardian has shown itself off.
    if (didFire) tf::setBool(ThisAnim, tf::kPatrol, on);
    tf::idleTurn(transform(), rotating, on);
    tf::mouseSteer(transform(), on);
    if (!on) return;
    switch (tf::fireKey()) {
    case tf::FireKey::Pressed: fireGuardian(); break;
    case tf::FireKey::Released: stopFiringGuardian(); break;
    case tf::FireKey::None: break;
    }
}

void simpleFireGuardian::fields(engine::FieldVisitor& v) {
    FIELD(v, firingAnimation);
    FIELD(v, ThisAnim);
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
    FIELD(v, didFire);
    FIELD(v, rotating);
}

void simpleFireGuardian::methods(engine::MethodTable<simpleFireGuardian>& t) {
    METHOD(t, fireGuardian);
    METHOD(t, stopFiringGuardian);
    METHOD(t, rotate);
}

} // namespace game
