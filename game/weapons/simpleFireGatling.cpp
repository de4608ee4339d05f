#include "game/weapons/simpleFireGatling.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/weapons/WeaponsController.h"

namespace game {

void simpleFireGatling::onCreate() {
    ThisAnim = sceneObject().getComponent<engine::AnimationController>();
    audio = sceneObject().getComponent<engine::AudioSource>();
    didFire = false;
}

void simpleFireGatling::setFiring(bool on) {
    if (auto* a = ThisAnim.get()) a->setBool("Firing", on);
    if (auto* a = firingAnimation.get()) a->setBool("Firing", on);
}

void simpleFireGatling::fireGuardian() {
    if (!WeaponsController::flag(&WeaponsController::atGatling)) return;
    setFiring(true);
    if (hasSound) {
        audio->clip = FiringSound;
        audio->loop = true;
        audio->play();
    }
}

void simpleFireGatling::stopFiringGuardian() {
    if (!WeaponsController::flag(&WeaponsController::atGatling)) return;
    if (hasSound) {
        audio->stop();
        audio->loop = false;
        audio->clip = stopfiringSound;
        audio->play();
    }
    setFiring(false);
}

void simpleFireGatling::onFrame() {
    if (!WeaponsController::flag(&WeaponsController::atGatling)) return;
    // Desktop convenience: hold "f" to fire the effect without the HUD.
    if (engine::Input::getKeyDown("f")) fireGuardian();
    else if (engine::Input::getKeyUp("f")) stopFiringGuardian();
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
