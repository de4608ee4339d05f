/*
 * Copies com to the rigid body on the same object each frame, so an edited com takes effect at the
 * next onFrame and overrides values set elsewhere.
 */
#include "game/driving/SetCenterOFMass.h"

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

namespace game {

void SetCenterOFMass::onFrame() {
    engine::Ref<engine::RigidBody> body = sceneObject().getComponent<engine::RigidBody>();
    body->centerOfMass = com;
}

void SetCenterOFMass::fields(engine::FieldVisitor& v) { FIELD(v, com); }

void SetCenterOFMass::methods(engine::MethodTable<SetCenterOFMass>&) {}

} // namespace game
