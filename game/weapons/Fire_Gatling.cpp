/*
 * Pairs fireGatling with stopFiringGatling: the first sets the animation firing and then starts
 * the sound, the second stops the sound and then the animation. The turret_fire helpers do the
 * work on both.
 */
#include "game/weapons/Fire_Gatling.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/weapons/TurretFire.h"

namespace game {

namespace tf = turret_fire;

// Both references are looked up once here, so a controller or audio source added to the object
// later is not picked up.
void Fire_Gatling::onCreate() {
    ThisAnim = sceneObject().getComponent<engine::AnimationController>();
    audio = sceneObject().getComponent<engine::AudioSource>();
}

void Fire_Gatling::fireGatling() {
    tf::setFiring({&ThisAnim}, true);
    tf::startLoop(audio, FiringSound, hasSound, "Fire_Gatling");
}

void Fire_Gatling::stopFiringGatling() {
    tf::stopLoop(audio, stopfiringSound, hasSound, "Fire_Gatling");
    tf::setFiring({&ThisAnim}, false);
}

void Fire_Gatling::fields(engine::FieldVisitor& v) {
    FIELD(v, ThisAnim);
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
}

void Fire_Gatling::methods(engine::MethodTable<Fire_Gatling>& t) {
    METHOD(t, fireGatling);
    METHOD(t, stopFiringGatling);
}

} // namespace game
