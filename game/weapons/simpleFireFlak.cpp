/*
 * Turns the weapon selection and the fire key into the turret's animation, sound and movement,
 * leaving the work itself to the turret_fire helpers. onCreate finds the components on its own
 * object; onFrame then reads the selection once and uses that value for the demo, the idle turn,
 * the steering and the key. fireFlak and stopFiringFlak make no selection check of their own, so a
 * call through the method table acts whatever weapon is selected.
 */
#include "game/weapons/simpleFireFlak.h"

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
bool selected() { return WeaponsController::flag(&WeaponsController::atFlak); }
} // namespace

void simpleFireFlak::onCreate() {
    ThisAnim = sceneObject().getComponent<engine::AnimationController>();
    audio = sceneObject().getComponent<engine::AudioSource>();
    didFire = false;
}

void simpleFireFlak::fireFlak() {
    tf::setFiring({&ThisAnim, &firingAnimation}, true);
    tf::startLoop(audio, FiringSound, hasSound, "simpleFireFlak");
}

void simpleFireFlak::stopFiringFlak() {
    tf::stopLoop(audio, stopfiringSound, hasSound, "simpleFireFlak");
    tf::setFiring({&ThisAnim, &firingAnimation}, false);
}

void simpleFireFlak::onFrame() {
    const bool on = selected();
    // didFire is raised before the demo plays and is lowered only in onCreate, so selecting the
    // flak again later gives no second demo.
    if (on && !didFire) {
        didFire = true;
        rotating = true;
        tf::playClip(audio, FiringSound, hasSound, "simpleFireFlak");
        tf::trigger(ThisAnim, tf::kDemoFire);
    }
    // Both helpers run ahead of the early return, so they are also told when the flak is not
    // selected.
    tf::idleTurn(transform(), rotating, on);
    tf::mouseSteer(transform(), on);
    if (!on) return;
    switch (tf::fireKey()) {
    case tf::FireKey::Pressed: fireFlak(); break;
    case tf::FireKey::Released: stopFiringFlak(); break;
    case tf::FireKey::None: break;
    }
}

void simpleFireFlak::fields(engine::FieldVisitor& v) {
    FIELD(v, firingAnimation);
    FIELD(v, ThisAnim);
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
    FIELD(v, didFire);
    FIELD(v, rotating);
}

void simpleFireFlak::methods(engine::MethodTable<simpleFireFlak>& t) {
    METHOD(t, fireFlak);
    METHOD(t, stopFiringFlak);
    METHOD(t, rotate);
}

} // namespace game
