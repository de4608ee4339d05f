/*
 * Drives the drone's firing effects, with sound and both controllers tied to its selection flag.
 * fireDrone and stopFiringDrone check the flag themselves, so callers need not. The demo in
 * onFrame runs once per object, and the key is handled separately from it.
 */
#include "game/weapons/simpleFireDrone.h"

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
bool selected() { return WeaponsController::flag(&WeaponsController::atDrone); }
} // namespace

void simpleFireDrone::onCreate() {
    ThisAnim = sceneObject().getComponent<engine::AnimationController>();
    audio = sceneObject().getComponent<engine::AudioSource>();
    didFire = false;
}

void simpleFireDrone::fireDrone() {
    if (!selected()) return;
    tf::setFiring({&ThisAnim, &firingAnimation}, true);
    tf::startLoop(audio, FiringSound, hasSound, "simpleFireDrone");
}

// Like fireDrone, returns early when the drone is not selected, so it must be called while atDrone
// is still set to end the loop.
void simpleFireDrone::stopFiringDrone() {
    if (!selected()) return;
    tf::stopLoop(audio, stopfiringSound, hasSound, "simpleFireDrone");
    tf::setFiring({&ThisAnim, &firingAnimation}, false);
}

void simpleFireDrone::onFrame() {
    // didFire stays true after the first selection, so selecting the drone again does not repeat
    // the demo. The loop started here runs on until the source is stopped, as stopFiringDrone
    // does.
    if (selected() && !didFire) {
        didFire = true;
        tf::startLoop(audio, FiringSound, hasSound, "simpleFireDrone");
        tf::trigger(ThisAnim, tf::kDemoFire);
    }
    // The key runs the firing effect alone, without sound, whatever is selected.
    switch (tf::fireKey()) {
    // Only firingAnimation follows the key; ThisAnim keeps the "Firing" value last set by
    // fireDrone or stopFiringDrone.
    case tf::FireKey::Pressed: tf::setFiring({&firingAnimation}, true); break;
    case tf::FireKey::Released: tf::setFiring({&firingAnimation}, false); break;
    case tf::FireKey::None: break;
    }
}

void simpleFireDrone::fields(engine::FieldVisitor& v) {
    FIELD(v, firingAnimation);
    FIELD(v, ThisAnim);
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
    FIELD(v, didFire);
    FIELD(v, rotating);
}

void simpleFireDrone::methods(engine::MethodTable<simpleFireDrone>& t) {
    METHOD(t, fireDrone);
    METHOD(t, stopFiringDrone);
}

} // namespace game
