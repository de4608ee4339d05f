/*
 * Gives the Collider base a sphere shape built from radius and center.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Registry.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void SphereCollider::fields(FieldVisitor& v) {
    Collider::fields(v);
    FIELD(v, center);
    FIELD(v, radius);
}

void SphereCollider::methods(MethodTable<SphereCollider>& t) {
    METHOD(t, attachedRigidBody);
    METHOD(t, isInWorld);
}

// Radius and center go out unscaled. It returns true without a check, so no reason is written.
bool SphereCollider::makeShape(ColliderShape& out, std::string& /*why*/) const {
    out = ColliderShape::sphere(radius, center);
    return true;
}

} // namespace engine
