/*
 * Gives a turret its firing look and sound without consulting the weapon selection. fireGuardian
 * and stopFiringGuardian form a pair around a looping sound, while fireLaser is a single shot that
 * needs no stop. The key handling in onFrame touches one controller and no audio.
 */
#include "game/weapons/simpleFire.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/weapons/TurretFire.h"

namespace game {

namespace tf = turret_fire;

void simpleFire::onCreate() {
    ThisAnim = sceneObject().getComponent<engine::AnimationController>();
    audio = sceneObject().getComponent<engine::AudioSource>();
    didFire = false;
}

void simpleFire::fireGuardian() {
    tf::setFiring({&ThisAnim, &firingAnimation}, true);
    tf::startLoop(audio, FiringSound, hasSound, "simpleFire");
}

// Only firingAnimation gets the trigger, not ThisAnim. playClip leaves the source's loop setting
// alone, so after stopFiringGuardian with hasSound on, the shot sounds once.
void simpleFire::fireLaser() {
    tf::trigger(firingAnimation, tf::kFire);
    tf::playClip(audio, FiringSound, hasSound, "simpleFire");
}

// With hasSound on, the wind-down replaces the loop on the same source; with it off, only the two
// "Firing" bools change.
void simpleFire::stopFiringGuardian() {
    tf::stopLoop(audio, stopfiringSound, hasSound, "simpleFire");
    tf::setFiring({&ThisAnim, &firingAnimation}, false);
}

void simpleFire::onFrame() {
    // The key runs the firing effect alone, without sound.
    switch (tf::fireKey()) {
    case tf::FireKey::Pressed: tf::setFiring({&firingAnimation}, true); break;
    case tf::FireKey::Released: tf::setFiring({&firingAnimation}, false); break;
    case tf::FireKey::None: break;
    }
}

void simpleFire::fields(engine::FieldVisitor& v) {
    FIELD(v, firingAnimation);
    FIELD(v, ThisAnim);
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
    FIELD(v, didFire);
    FIELD(v, rotating);
}

void simpleFire::methods(engine::MethodTable<simpleFire>& t) {
    METHOD(t, fireGuardian);
    METHOD(t, fireLaser);
    METHOD(t, stopFiringGuardian);
}

} // namespace game
