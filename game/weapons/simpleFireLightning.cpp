/*
 * Runs the lightning gun's looped effect from the fire key and from the methods exposed by name,
 * with a demo at the first selection. onFrame reads the selection once, runs the demo if it is
 * due, steers, and looks at the key only while selected.
 */
#include "game/weapons/simpleFireLightning.h"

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
bool selected() { return WeaponsController::flag(&WeaponsController::atLightning); }
} // namespace

void simpleFireLightning::fireLightning() {
    if (!selected()) return;
    tf::setFiring({&ThisAnim, &firingAnimation}, true);
    tf::startLoop(audio, FiringSound, hasSound, "simpleFireLightning");
}

void simpleFireLightning::stopLightning() {
    // There is no selection check here, unlike in fireLightning, so an effect that is running can
    // be ended after the player has moved to another weapon.
    tf::stopLoop(audio, stopfiringSound, hasSound, "simpleFireLightning");
    tf::setFiring({&ThisAnim, &firingAnimation}, false);
}

void simpleFireLightning::onFrame() {
    const bool on = selected();
    if (on && !didFire) {
        // One-way latch: nothing here lowers it, so the demo runs at most once for each component.
        didFire = true;
        tf::startLoop(audio, FiringSound, hasSound, "simpleFireLightning");
        tf::trigger(ThisAnim, tf::kDemoFire);
    }
    tf::mouseSteer(transform(), on);
    if (!on) return;
    switch (tf::fireKey()) {
    case tf::FireKey::Pressed: fireLightning(); break;
    case tf::FireKey::Released: stopLightning(); break;
    case tf::FireKey::None: break;
    }
}

void simpleFireLightning::fields(engine::FieldVisitor& v) {
    FIELD(v, firingAnimation);
    FIELD(v, ThisAnim);
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
    FIELD(v, didFire);
    FIELD(v, rotating);
}

void simpleFireLightning::methods(engine::MethodTable<simpleFireLightning>& t) {
    METHOD(t, fireLightning);
    METHOD(t, stopLightning);
}

} // namespace game
