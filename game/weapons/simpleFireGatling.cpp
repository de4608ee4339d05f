/*
 * Plays the gun's firing look and sound along one path with two ways in: the methods exposed by
 * name, and the key polled each frame. The selection is tested in onFrame and again in
 * fireGuardian and stopFiringGuardian, because the method table reaches those two without passing
 * through onFrame.
 */
#include "game/weapons/simpleFireGatling.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/weapons/TurretFire.h"
#include "game/weapons/WeaponsController.h"

namespace game {

void simpleFireGatling::onCreate() {
    // Both lookups replace whatever references the fields already hold. firingAnimation is not
    // looked up and keeps the one it was given.
    ThisAnim = sceneObject().getComponent<engine::AnimationController>();
    audio = sceneObject().getComponent<engine::AudioSource>();
    didFire = false;
}

void simpleFireGatling::fireGuardian() {
    if (!WeaponsController::flag(&WeaponsController::atGatling)) return;
    turret_fire::setFiring({&ThisAnim, &firingAnimation}, true);
    turret_fire::startLoop(audio, FiringSound, hasSound, "simpleFireGatling");
}

void simpleFireGatling::stopFiringGuardian() {
    if (!WeaponsController::flag(&WeaponsController::atGatling)) return;
    turret_fire::stopLoop(audio, stopfiringSound, hasSound, "simpleFireGatling");
    turret_fire::setFiring({&ThisAnim, &firingAnimation}, false);
}

void simpleFireGatling::onFrame() {
    if (!WeaponsController::flag(&WeaponsController::atGatling)) return;
    // Desktop convenience: hold "f" to fire the effect without the HUD.
    switch (turret_fire::fireKey()) {
    case turret_fire::FireKey::Pressed: fireGuardian(); break;
    case turret_fire::FireKey::Released: stopFiringGuardian(); break;
    // None changes nothing, so an effect that has started runs on until a release arrives.
    case turret_fire::FireKey::None: break;
    }
}

void simpleFireGatling::fields(engine::FieldVisitor& v) {
    FIELD(v, firingAnimation);
    FIELD(v, ThisAnim);
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
    FIELD(v, didFire);
    FIELD(v, rotating);
}

void simpleFireGatling::methods(engine::MethodTable<simpleFireGatling>& t) {
    METHOD(t, fireGuardian);
    METHOD(t, stopFiringGuardian);
    METHOD(t, rotate);
}

} // namespace game
