/*
 * Supplies the box shape that the base collider asks for when it creates itself and when it checks
 * for changed fields; building it here never reports failure.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Registry.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void BoxCollider::fields(FieldVisitor& v) {
    Collider::fields(v);
    FIELD(v, center);
    FIELD(v, size);
}

void BoxCollider::methods(MethodTable<BoxCollider>& t) {
    METHOD(t, attachedRigidBody);
    METHOD(t, isInWorld);
}

bool BoxCollider::makeShape(ColliderShape& out, std::string& /*why*/) const {
    out = ColliderShape::box(size, center);
    return true;
}

} // namespace engine
