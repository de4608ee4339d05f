/*
 * At the start of a contact, logs this object's path and the other object's name, or "(gone)" when
 * the contact's reference is empty.
 */
#include "game/driving/VazorGenericScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {

void VazorGenericScript::onContactBegin(const engine::Contact& contact) {
    const engine::SceneObject* other = contact.object.get();
    engine::Log::debug(engine::str(sceneObject().path(), " collides with ", other ? other->name : std::string("(gone)")));
}

} // namespace game
