/*
 * Keeps one gun of the mount active and passes firing, scope and sound requests on to it. Creation
 * collects the children, hides them and activates the one at GameConstants::gunIndex; later calls
 * rely on gun referring to that child's Gun. The index lives in GameConstants rather than in this
 * object, so it and gun must change together, as they do in switchGun.
 */
#include "game/weapons/GunsManager.h"

#include "engine/core/Errors.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "game/core/GameConstants.h"
#include "game/weapons/Gun.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/weapons/SoundManager.h"
#include "game/core/LogOnce.h"

#include <string>

namespace game {

void GunsManager::onCreate() {
    // A gameplay scene always starts on the main gun with no shots fired.
    GameConstants::gunIndex = 0;
    GameConstants::bulletShot = 0;
    // guns is also a registered field, so entries may already be present; clearing the list makes
    // its index equal to the child index.
    guns.clear();
    for (int i = 0; i < sceneObject().childCount(); ++i) {
        engine::SceneObject* child = sceneObject().child(i);
        guns.emplace_back(child);
        child->setActive(false);
    }
    engine::SceneObject* selected = &*engine::at(guns, GameConstants::gunIndex);
    selected->setActive(true);
    gun = selected->getComponent<Gun>();
    isScopeEnable = false;
    scopeButton->setActive(gun->isScoped);
    refreshShotCounter();
}

engine::Ref<engine::SceneObject> GunsManager::getSelectedGun() { return engine::at(guns, GameConstants::gunIndex); }

void GunsManager::switchGun(bool antiairCraftGun) {
    // The old gun is hidden before the index changes, because getSelectedGun reads that index.
    getSelectedGun()->setActive(false);
    GameConstants::gunIndex = antiairCraftGun ? 1 : 0;
    engine::SceneObject* selected = &*getSelectedGun();
    selected->setActive(true);
    gun = selected->getComponent<Gun>();
}

// A toggle: closing works whichever gun is selected, while opening needs a gun with isScoped set
// and otherwise does nothing.
void GunsManager::enableScope() {
    if (isScopeEnable) {
        crossHairCamera->fieldOfView = unzoomedFieldOfView;
        glm::vec3 p = zoomLever->transform().localPosition();
        // Only the lever's height is reset, to match the field of view that has just returned to
        // its unzoomed 60 degrees.
        zoomLever->transform().setLocalPosition({p.x, 0.0f, p.z});
        isScopeEnable = false;
        crossHair->setActive(true);
        scope->setActive(false);
        if (engine::SceneObject* model = getSelectedGun()->child(0)) model->setActive(true);
    } else if (gun->isScoped) {
        // Opening leaves the field of view alone; the zoom itself is changed elsewhere, for
        // example in JoyStickFPSController::keyboardZoom.
        isScopeEnable = true;
        crossHair->setActive(false);
        scope->setActive(true);
        if (engine::SceneObject* model = getSelectedGun()->child(0)) model->setActive(false);
    }
}

float GunsManager::getCrossHairValue() { return crossHairCamera->fieldOfView; }

float GunsManager::getScopePower() { return gun->scopePower; }

// Plays the sound and redraws the counter, no more. JoyStickFPSController::shoot raises bulletShot
// before calling this, so the counter includes the new shot, and casts the ray itself afterwards.
void GunsManager::shoot() {
    playShootSound(gun->aClip);
    refreshShotCounter();
}

bool GunsManager::isInShoot() { return gun->isBulletShot; }

void GunsManager::startFire() { gun->fire(); }

void GunsManager::stopFire() { gun->stopFire(); }

void GunsManager::shootRayCastToEnemy() { joyStickFpsController->rayCastDetection(); }

void GunsManager::playShootSound(engine::Ref<engine::AudioClipAsset> clip) {
    if (SoundManager* sounds = sManager.get()) sounds->playShootSound(clip);
    else logOnce("GunsManager: no sound manager, shot sound skipped");
}

std::string GunsManager::shotCounterText() {
    return std::to_string(GameConstants::bulletShot) + "/" + std::to_string(GameConstants::bulletCountForLevel);
}

void GunsManager::refreshShotCounter() {
    engine::SceneObject* counter = &*bulletShots;
    if (auto* text = counter->getComponent<engine::Text3D>()) text->setText(shotCounterText());
    else logOnce("GunsManager: the shot counter has no Text3D");
}

void GunsManager::fields(engine::FieldVisitor& v) {
    FIELD(v, guns);
    FIELD(v, gun);
    FIELD(v, scopeButton);
    FIELD(v, gunParticles);
    FIELD(v, crossHair);
    FIELD(v, scope);
    FIELD(v, crossHairCamera);
    FIELD(v, sManager);
    FIELD(v, bulletShots);
    FIELD(v, zoomLever);
    FIELD(v, joyStickFpsController);
    FIELD(v, isScopeEnable);
}

void GunsManager::methods(engine::MethodTable<GunsManager>& t) {
    METHOD(t, getSelectedGun);
    METHOD(t, switchGun);
    METHOD(t, enableScope);
    METHOD(t, getScopeStatus);
    METHOD(t, getCrossHairValue);
    METHOD(t, getScopePower);
    METHOD(t, shoot);
    METHOD(t, isInShoot);
    METHOD(t, startFire);
    METHOD(t, stopFire);
    METHOD(t, shootRayCastToEnemy);
}

} // namespace game
