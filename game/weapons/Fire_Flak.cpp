/*
 * Starts and stops a gun's firing animation and sound through the turret_fire helpers, on the
 * animation controller and audio source that onCreate takes from its own object. Both methods are
 * meant to be called from outside as a pair: nothing here ends the firing by itself.
 */
#include "game/weapons/Fire_Flak.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/weapons/TurretFire.h"

namespace game {

namespace tf = turret_fire;

void Fire_Flak::onCreate() {
    ThisAnim = sceneObject().getComponent<engine::AnimationController>();
    audio = sceneObject().getComponent<engine::AudioSource>();
}

void Fire_Flak::fireFlak() {
    tf::setFiring({&ThisAnim}, true);
    tf::startLoop(audio, FiringSound, hasSound, "Fire_Flak");
}

void Fire_Flak::stopFiringFlak() {
    tf::stopLoop(audio, stopfiringSound, hasSound, "Fire_Flak");
    tf::setFiring({&ThisAnim}, false);
}

void Fire_Flak::fields(engine::FieldVisitor& v) {
    FIELD(v, ThisAnim);
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
}

void Fire_Flak::methods(engine::MethodTable<Fire_Flak>& t) {
    METHOD(t, fireFlak);
    METHOD(t, stopFiringFlak);
}

} // namespace game
