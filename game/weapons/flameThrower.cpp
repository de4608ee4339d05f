/*
 * Runs the flamethrower turret from its selection flag, which is read afresh each time. Every
 * frame handles the one-time demo, then the idle turn and pointer steering, then the fire key,
 * which calls the same shootFire and stopShootingFire that are registered as methods.
 */
#include "game/weapons/flameThrower.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "game/weapons/TurretFire.h"
#include "game/weapons/WeaponsController.h"

namespace game {

namespace tf = turret_fire;

namespace {
bool selected() { return WeaponsController::flag(&WeaponsController::atFlame); }
} // namespace

void flameThrower::onCreate() {
    anim = sceneObject().getComponent<engine::AnimationController>();
    audio = sceneObject().getComponent<engine::AudioSource>();
    didFire = false;
}

void flameThrower::shootFire() {
    if (!selected()) return;
    tf::startLoop(audio, FiringSound, hasSound, "flameThrower");
    tf::flames(flames, true);
    tf::setFiring({&anim}, true);
}

// Does nothing once atFlame is cleared, so the stop has to come before deselection to end the loop
// and the flames.
void flameThrower::stopShootingFire() {
    if (!selected()) return;
    tf::stopLoop(audio, stopfiringSound, hasSound, "flameThrower");
    tf::flames(flames, false);
    tf::setFiring({&anim}, false);
}

void flameThrower::onFrame() {
    const bool on = selected();
    // didFire is set at once, so later frames and later selections skip the demo. It fires a
    // trigger and leaves the "Firing" bool alone.
    if (on && !didFire) {
        didFire = true;
        tf::startLoop(audio, FiringSound, hasSound, "flameThrower");
        tf::flames(flames, true);
        tf::trigger(anim, tf::kDemoFire);
    }
    // Runs before the early return because it must also see the unselected state: that is what
    // clears rotating.
    tf::idleTurn(transform(), rotating, on);
    tf::mouseSteer(transform(), on);
    if (!on) return;
    switch (tf::fireKey()) {
    case tf::FireKey::Pressed: shootFire(); break;
    case tf::FireKey::Released: stopShootingFire(); break;
    case tf::FireKey::None: break;
    }
}

void flameThrower::fields(engine::FieldVisitor& v) {
    FIELD(v, anim);
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
    FIELD(v, didFire);
    FIELD(v, rotating);
    FIELD(v, flames);
}

void flameThrower::methods(engine::MethodTable<flameThrower>& t) {
    METHOD(t, shootFire);
    METHOD(t, stopShootingFire);
    METHOD(t, rotate);
}

} // namespace game
