/*
 * Drives one gun from trigger to effects. fire starts the firing animation and stopFire ends it;
 * each call of shoot then produces the sound, the cartridge cases, the hit ray and the muzzle
 * flash. Sound and ray go through the GunsManager, so gManager must be set before the first shot.
 * The cases and flashes are short-lived copies, removed after a fixed time.
 */
#include "game/weapons/Gun.h"

#include "engine/anim/AnimationClipAsset.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/scene_io/Instantiate.h"
#include "game/weapons/GunsManager.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/core/LogOnce.h"

namespace game {

void Gun::onCreate() {
    bulletShots = 0;
    isBulletShot = false;
    // A manager already assigned wins; otherwise the parent object is searched, since the guns are
    // children of the mount.
    if (!gManager.exists())
        if (engine::SceneObject* parent = sceneObject().parent()) gManager = parent->getComponent<GunsManager>();
}

void Gun::onReady() {
    // The flash is a source for copies; it never shows itself.
    if (auto* flash = fireParticles.get()) flash->setActive(false);
}

void Gun::fire() {
    // Repeated calls while the gun is firing must not restart the animation.
    if (isShooting) return;
    isShooting = true;
    auto* anim = sceneObject().getComponent<engine::ClipAnimation>();
    if (!anim) {
        logOnce("Gun on " + sceneObject().path() + ": no ClipAnimation to fire");
        return;
    }
    // The shots come from the clip's events, so a speed of 1.5 also makes them come one and a half
    // times as fast.
    anim->setSpeed("GunAnimation", firingSpeed);
    anim->play();
}

void Gun::stopFire() {
    if (!isShooting) return;
    isShooting = false;
    if (auto* anim = sceneObject().getComponent<engine::ClipAnimation>()) anim->stop();
}

void Gun::shoot() {
    gManager->playShootSound(aClip);
    ejectCartridge(cartridgePosition.get());
    ejectCartridge(cartridgePosition2.get());
    if (auto* player = gManager->joyStickFpsController.get()) player->rayCastDetection();
    else logOnce("Gun: no player controller for the shot ray");
    flashMuzzle();
}

void Gun::ejectCartridge(engine::SceneObject* marker) {
    // Cartridges are decoration: a gun without a cartridge template ejects none.
    if (!catridge.exists()) return;
    // The copy becomes a child of the gun, so the marker's local pose puts it in the right place
    // only when the marker is a direct child of the gun too.
    engine::SceneObject* copy = engine::instantiate(catridge, &sceneObject());
    if (!copy) return;
    if (marker) {
        copy->transform().setLocalPosition(marker->transform().localPosition());
        copy->transform().setLocalRotation(marker->transform().localRotation());
    }
    engine::SceneObject::destroy(copy, cartridgeLifetime);
}

void Gun::flashMuzzle() {
    engine::SceneObject* source = fireParticles.get();
    if (!source) return;
    // The copy goes under the source's own parent, beside the source, and is switched on
    // explicitly because the source has been hidden since onReady.
    engine::SceneObject* copy = engine::instantiate(*source, source->parent());
    if (!copy) return;
    copy->setActive(true);
    startRoutine(removeParticle(engine::Ref<engine::SceneObject>(copy)));
}

// JoyStickFPSController::shoot ignores requests while isBulletShot is set; clearing it after the
// wait lets shots through again.
engine::Routine Gun::gunCoolDown(float time) {
    co_await engine::waitSeconds(time);
    isBulletShot = false;
}

engine::Routine Gun::removeParticle(engine::Ref<engine::SceneObject> obj) {
    co_await engine::waitSeconds(flashSeconds);
    // The source itself is never removed, only its copies.
    if (obj.get() != fireParticles.get()) engine::SceneObject::destroy(obj.get());
}

void Gun::fields(engine::FieldVisitor& v) {
    FIELD(v, power);
    FIELD(v, accuracy);
    FIELD(v, magazineCapacity);
    FIELD(v, fireRate);
    FIELD(v, aClip);
    FIELD(v, reloadClip);
    FIELD(v, scopePower);
    FIELD(v, bulletShots);
    FIELD(v, muzzlePosition);
    FIELD(v, gManager);
    FIELD(v, isScoped);
    FIELD(v, isShooting);
    FIELD(v, catridge);
    FIELD(v, cartridgePosition);
    FIELD(v, cartridgePosition2);
    FIELD(v, gunAnimation);
    FIELD(v, isBulletShot);
    FIELD(v, fireParticles);
}

void Gun::methods(engine::MethodTable<Gun>& t) {
    METHOD(t, fire);
    METHOD(t, stopFire);
    METHOD(t, shoot);
    ROUTINE(t, gunCoolDown);
    ROUTINE(t, removeParticle);
    METHOD(t, getAudioClip);
}

} // namespace game
