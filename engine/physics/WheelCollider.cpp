/*
 * Keeps one wheel in the physics world on the nearest live RigidBody. reattach picks the body and
 * creates the wheel, and syncToWorld then passes on torques and steering, remaking the wheel when
 * its geometry changes. Without a body the component stays live but has no wheel, and queries
 * return defaults or the transform.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// Exact comparison: even a tiny change in one value makes syncToWorld replace the wheel.
bool sameDesc(const WheelDesc& a, const WheelDesc& b) {
    return a.position == b.position && a.radius == b.radius && a.suspensionDistance == b.suspensionDistance &&
           a.spring == b.spring && a.damper == b.damper && a.mass == b.mass && a.friction == b.friction;
}

} // namespace

void WheelCollider::fields(FieldVisitor& v) {
    FIELD(v, center);
    FIELD(v, radius);
    FIELD(v, suspensionDistance);
    FIELD(v, spring);
    FIELD(v, damper);
    FIELD(v, mass);
    FIELD(v, friction);
    FIELD(v, motorTorque);
    FIELD(v, brakeTorque);
    FIELD(v, steerAngle);
}

void WheelCollider::methods(MethodTable<WheelCollider>& t) {
    METHOD(t, rpm);
    METHOD(t, isGrounded);
    METHOD(t, worldPosition);
    METHOD(t, worldRotation);
    METHOD(t, attachedRigidBody);
}

WheelDesc WheelCollider::desc() const {
    WheelDesc d;
    if (const RigidBody* rb = body_.get()) {
        const Pose rel = poseRelativeTo(sceneObject(), rb->sceneObject());
        // Brings center into the body's frame. With the wheel's object at (1, 0, 2) there,
        // unrotated, and center (0, -0.5, 0), the position is (1, -0.5, 2).
        d.position = rel.position + rel.rotation * center;
    }
    d.radius = radius;
    d.suspensionDistance = suspensionDistance;
    d.spring = spring;
    d.damper = damper;
    d.mass = mass;
    d.friction = friction;
    return d;
}

void WheelCollider::enterWorld() {
    if (live_) return;
    live_ = true;
    PhysicsSystem::addWheel(this);
    reattach();
}

void WheelCollider::leaveWorld() {
    if (!live_) return;
    live_ = false;
    PhysicsSystem::removeWheel(this);
    if (!id_.isNull()) PhysicsSystem::world().removeWheel(id_);
    id_ = {};
    body_.reset();
}

void WheelCollider::reattach() {
    if (!live_) return;
    PhysicsWorld& w = PhysicsSystem::world();
    RigidBody* rb = nearestLiveBody(sceneObject());
    // Keeps the existing wheel when the body is unchanged. If creation failed earlier, id_ is null
    // and contains() is false, so another attempt is made.
    if (rb && rb == body_.get() && w.contains(id_)) return;
    if (!id_.isNull()) w.removeWheel(id_);
    id_ = {};
    body_ = rb;
    if (!rb) return;
    applied_ = desc();
    id_ = w.createWheel(rb->physicsId(), applied_);
    // WheelDesc carries no torques or steering, so a new wheel gets them here.
    syncToWorld();
}

void WheelCollider::syncToWorld() {
    if (id_.isNull()) return;
    PhysicsWorld& w = PhysicsSystem::world();
    // Recomputed on each call, so moving the wheel's object relative to the body also counts as a
    // geometry change.
    const WheelDesc d = desc();
    if (!sameDesc(d, applied_)) {
        // The world takes a wheel's geometry when the wheel is made.
        w.removeWheel(id_);
        applied_ = d;
        const RigidBody* rb = body_.get();
        id_ = rb ? w.createWheel(rb->physicsId(), applied_) : WheelId{};
        if (id_.isNull()) return;
    }
    w.setMotorTorque(id_, motorTorque);
    w.setBrakeTorque(id_, brakeTorque);
    w.setSteerAngle(id_, steerAngle);
}

float WheelCollider::rpm() const {
    return id_.isNull() ? 0.f : PhysicsSystem::world().rpm(id_);
}

bool WheelCollider::isGrounded() const {
    return !id_.isNull() && PhysicsSystem::world().isGrounded(id_);
}

// Both outputs are written on either path, so worldPosition and worldRotation can pass
// uninitialised locals.
void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
    if (auto p = id_.isNull() ? std::nullopt : PhysicsSystem::world().wheelWorldPose(id_)) {
        position = p->position;
        rotation = p->rotation;
        return;
    }
    position = transform().position();
    rotation = transform().rotation();
}

glm::vec3 WheelCollider::worldPosition() const {
    glm::vec3 p;
    glm::quat q;
    getWorldPose(p, q);
    return p;
}

glm::quat WheelCollider::worldRotation() const {
    glm::vec3 p;
    glm::quat q;
    getWorldPose(p, q);
    return q;
}

} // namespace engine
