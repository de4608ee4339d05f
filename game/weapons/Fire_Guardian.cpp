/*
 * Turns a turret's firing state and looping sound on and off through the shared turret_fire
 * helpers. Creation fetches one controller and the audio source from the component's own object,
 * while firingAnimation is not looked up and must be assigned by other means. Both directions pass
 * the same audio source and hasSound, so start and stop work on one shared sound state.
 */
#include "game/weapons/Fire_Guardian.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/weapons/TurretFire.h"

namespace game {

namespace tf = turret_fire;

void Fire_Guardian::onCreate() {
    ThisAnim = sceneObject().getComponent<engine::AnimationController>();
    audio = sceneObject().getComponent<engine::AudioSource>();
}

void Fire_Guardian::fireGuardian() {
    tf::setFiring({&ThisAnim, &firingAnimation}, true);
    tf::startLoop(audio, FiringSound, hasSound, "Fire_Guardian");
}

void Fire_Guardian::stopFiringGuardian() {
    tf::stopLoop(audio, stopfiringSound, hasSound, "Fire_Guardian");
    tf::setFiring({&ThisAnim, &firingAnimation}, false);
}

void Fire_Guardian::fields(engine::FieldVisitor& v) {
    FIELD(v, firingAnimation);
    FIELD(v, ThisAnim);
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
}

void Fire_Guardian::methods(engine::MethodTable<Fire_Guardian>& t) {
    METHOD(t, fireGuardian);
    METHOD(t, stopFiringGuardian);
}

} // namespace game
