/*
 * Supplies the capsule shape for the base collider and rejects an axis number it cannot map.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void CapsuleCollider::fields(FieldVisitor& v) {
    Collider::fields(v);
    FIELD(v, center);
    FIELD(v, radius);
    FIELD(v, height);
    FIELD(v, direction);
}

void CapsuleCollider::methods(MethodTable<CapsuleCollider>& t) {
    METHOD(t, attachedRigidBody);
    METHOD(t, isInWorld);
}

bool CapsuleCollider::makeShape(ColliderShape& out, std::string& why) const {
    // Checked before the cast below, since any int can be set in the field; the reason goes back
    // through `why`, and createInWorld() logs it.
    if (direction < 0 || direction > 2) {
        why = str("capsule direction ", direction, " is not 0 (X), 1 (Y) or 2 (Z)");
        return false;
    }
    out = ColliderShape::capsule(radius, height, static_cast<CapsuleAxis>(direction), center);
    return true;
}

} // namespace engine
