/*
 * Turns a pointer release over one of three scene objects into a stored mode and a scene change.
 * onFrame() casts a ray through the main camera and passes the object it hits to btnFunctions(),
 * which compares it with the button references. The mode is written before the load is requested,
 * and the gun selection later reads it to pick the gameplay scene.
 */
#include "game/screens/ModeSelectionScript.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GameMode.h"
#include "game/core/StoredKeys.h"

namespace game {

void ModeSelectionScript::fields(engine::FieldVisitor& v) {
    FIELD(v, carrerButton);
    FIELD(v, freemodeButton);
    FIELD(v, backButton);
    FIELD(v, clickSound);
    FIELD(v, aSource);
    FIELD(v, hit);
    FIELD(v, myRay);
}

void ModeSelectionScript::methods(engine::MethodTable<ModeSelectionScript>& t) { METHOD(t, btnFunctions); }

void ModeSelectionScript::onFrame() {
    if (engine::Camera* camera = engine::Camera::main()) {
        myRay = camera->screenPointToRay(glm::vec3(engine::Input::mousePosition(), 0.0f));
        engine::RaycastHit shot;
        // The ray reaches as far as the camera's far plane. A miss stores an empty reference, so
        // an object hit in an earlier frame cannot be tapped now.
        hit = engine::Physics::raycast(myRay, shot, camera->farClip) ? shot.object : engine::Ref<engine::SceneObject>();
        // A tap counts when the primary pointer is released over a collider.
        if (hit.exists() && engine::Input::getMouseButtonUp(0)) btnFunctions(hit);
    }
    // Checked outside the camera block, so leaving works even when there is no main camera.
    if (engine::Input::getKey(engine::Key::Escape)) engine::SceneManager::load("Main Menu");
}

void ModeSelectionScript::btnFunctions(engine::Ref<engine::SceneObject> hitObject) {
    aSource->playOneShot(clickSound);
    engine::SceneObject* target = hitObject.get();
    // Also keeps an empty reference from matching a button reference that is itself empty.
    if (!target) return;
    if (target == carrerButton.get()) {
        engine::StoredSettings::setInt(keys::Level, static_cast<int>(GameMode::CareerMode));
        engine::SceneManager::load("Truck Selection");
    } else if (target == freemodeButton.get()) {
        engine::StoredSettings::setInt(keys::Level, static_cast<int>(GameMode::FreeMode));
        engine::SceneManager::load("Truck Selection");
    } else if (target == backButton.get()) {
        engine::SceneManager::load("Main Menu");
    }
}

void ModeSelectionScript::onAppQuit() { engine::Log::debug("mode selection: application quit"); }

} // namespace game
