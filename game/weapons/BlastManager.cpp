/*
 * Trigger and contact events both end in touched, which compares the other object's exact name and
 * calls blast for the engine. Other objects only leave a debug line.
 */
#include "game/weapons/BlastManager.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/LevelOutcome.h"
#include "game/core/StoredKeys.h"

namespace game {

bool BlastManager::blast() {
    // Claims the outcome before anything is stored or loaded: when decide refuses, the stored
    // result is left alone and no scene is loaded from here.
    if (!LevelOutcome::decide(keys::Crash)) {
        engine::Log::debug("BlastManager: the engine reached " + sceneObject().path() + " after the level was decided");
        return false;
    }
    engine::StoredSettings::setString(keys::GameOver, keys::Crash);
    engine::SceneManager::load("Game Over");
    return true;
}

void BlastManager::touched(const engine::SceneObject& other) {
    if (other.name == "Engine") blast();
    else engine::Log::debug("BlastManager: " + other.path() + " touched " + sceneObject().path());
}

void BlastManager::onTriggerBegin(engine::Collider& other) { touched(other.sceneObject()); }

void BlastManager::onContactBegin(const engine::Contact& contact) {
    // A contact may carry no object, and is then ignored.
    if (const engine::SceneObject* other = contact.object.get()) touched(*other);
}

void BlastManager::fields(engine::FieldVisitor& /*v*/) {}

void BlastManager::methods(engine::MethodTable<BlastManager>& t) { METHOD(t, blast); }

} // namespace game
