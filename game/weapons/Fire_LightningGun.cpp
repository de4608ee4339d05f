/*
 * Switches a firing effect and its looping sound on and off through the shared turret_fire
 * helpers. Only the audio source is fetched at creation; firingAnimation must be assigned by other
 * means. Starting sets the animation state before the sound, stopping ends the sound first, and
 * both hand over hasSound as their common flag.
 */
#include "game/weapons/Fire_LightningGun.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/weapons/TurretFire.h"

namespace game {

namespace tf = turret_fire;

void Fire_LightningGun::onCreate() {
    audio = sceneObject().getComponent<engine::AudioSource>();
}

void Fire_LightningGun::fireLightning() {
    tf::setFiring({&firingAnimation}, true);
    tf::startLoop(audio, FiringSound, hasSound, "Fire_LightningGun");
}

void Fire_LightningGun::stopLightning() {
    tf::stopLoop(audio, stopfiringSound, hasSound, "Fire_LightningGun");
    tf::setFiring({&firingAnimation}, false);
}

void Fire_LightningGun::fields(engine::FieldVisitor& v) {
    FIELD(v, firingAnimation);
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
}

void Fire_LightningGun::methods(engine::MethodTable<Fire_LightningGun>& t) {
    METHOD(t, fireLightning);
    METHOD(t, stopLightning);
}

} // namespace game
