/*
 * Ties the public fields and the object's transform to a body in the physics world. enterWorld
 * creates the body and has the colliders and wheels beneath it reattach; leaveWorld undoes this.
 * syncToWorld sends edits in before a step, and readBack brings the pose and velocities out after
 * it. applied_ and syncedVersion_ record what was last exchanged, which tells outside edits from
 * the world's own results.
 */
#include "engine/physics/RigidBody.h"

#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
namespace {

// The walk starts at the object itself, so parts on the body's own object count as below it.
bool isBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// Smallest pose change written back to a transform: below it the transform already holds the pose up to
// float rounding, and rewriting it would only bump its version.
constexpr float kPositionEpsilon2 = 1e-12f;
constexpr float kRotationEpsilon = 1e-7f;

// The position limit is squared: 1e-12 means a distance of 1e-6 world units. The dot product is
// taken absolute because q and -q are the same rotation.
bool samePose(const Pose& p, glm::vec3 position, glm::quat rotation) {
    const glm::vec3 d = p.position - position;
    return glm::dot(d, d) <= kPositionEpsilon2 &&
           std::abs(glm::dot(p.rotation, rotation)) >= 1.f - kRotationEpsilon;
}

} // namespace

void RigidBody::fields(FieldVisitor& v) {
    FIELD(v, mass);
    FIELD(v, velocity);
    FIELD(v, angularVelocity);
    FIELD(v, drag);
    FIELD(v, angularDrag);
    FIELD(v, useGravity);
    FIELD(v, isKinematic);
    FIELD(v, constraints);
    FIELD(v, centerOfMass);
}

void RigidBody::methods(MethodTable<RigidBody>& t) {
    METHOD(t, addForce);
    METHOD(t, addRelativeForce);
    METHOD(t, addTorque);
    METHOD(t, kinematicMoveTo);
    METHOD(t, kinematicRotateTo);
    METHOD(t, isSleeping);
    METHOD(t, bodyPosition);
    METHOD(t, bodyRotation);
    METHOD(t, hasBody);
}

void RigidBody::enterWorld() {
    if (hasBody()) return;
    BodyDesc d;
    d.pose = {transform().position(), transform().rotation()};
    d.mass = mass;
    d.isKinematic = isKinematic;
    d.useGravity = useGravity;
    d.drag = drag;
    d.angularDrag = angularDrag;
    d.centerOfMass = centerOfMass;
    d.constraints = static_cast<std::uint32_t>(constraints);
    d.velocity = velocity;
    d.angularVelocity = angularVelocity;
    id_ = PhysicsSystem::world().createBody(d);
    // On failure hasBody() stays false, so syncToWorld, readBack and the force methods do nothing.
    if (id_.isNull()) return;
    applied_ = d;
    syncedVersion_ = transform().version();
    stepVelocity_ = velocity;
    PhysicsSystem::addBody(this);
    // Colliders and wheels already in the world below this object become parts of the body (those under
    // a nearer body stay where they are).
    const std::vector<Collider*> colliders = PhysicsSystem::colliders();
    for (Collider* c : colliders)
        if (c->isInWorld() && isBelow(c->sceneObject(), sceneObject())) c->reattach();
    const std::vector<WheelCollider*> wheels = PhysicsSystem::wheels();
    // id_ must be set by now, since WheelCollider::reattach creates its wheel with physicsId().
    for (WheelCollider* w : wheels)
        if (isBelow(w->sceneObject(), sceneObject())) w->reattach();
}

void RigidBody::leaveWorld() {
    PhysicsSystem::removeBody(this);
    if (!hasBody()) return;
    // Clearing id_ makes hasBody() false while the parts reattach. The copy lets the world's body
    // go last, once they have moved off it.
    const BodyId id = id_;
    id_ = {};
    // Parts move to the next body up, or stay in the world without one, keeping their pairs.
    const std::vector<Collider*> colliders = PhysicsSystem::colliders();
    for (Collider* c : colliders)
        if (c->body_.handle() == handle()) c->reattach();
    const std::vector<WheelCollider*> wheels = PhysicsSystem::wheels();
    for (WheelCollider* w : wheels)
        if (w->body_.handle() == handle()) w->reattach();
    PhysicsSystem::world().removeBody(id);
    PhysicsSystem::deliverPendingEvents();
}

// Compares each field with the value last exchanged and sends only the differences. An unedited
// velocity is therefore not sent and can't overwrite what the world holds.
void RigidBody::pushFields() {
    if (!hasBody()) return;
    PhysicsWorld& w = PhysicsSystem::world();
    if (mass != applied_.mass) w.setMass(id_, applied_.mass = mass);
    if (drag != applied_.drag) w.setDrag(id_, applied_.drag = drag);
    if (angularDrag != applied_.angularDrag) w.setAngularDrag(id_, applied_.angularDrag = angularDrag);
    if (useGravity != applied_.useGravity) w.setUseGravity(id_, applied_.useGravity = useGravity);
    if (isKinematic != applied_.isKinematic) w.setKinematic(id_, applied_.isKinematic = isKinematic);
    const auto bits = static_cast<std::uint32_t>(constraints);
    if (bits != applied_.constraints) w.setConstraints(id_, applied_.constraints = bits);
    if (centerOfMass != applied_.centerOfMass) w.setCenterOfMass(id_, applied_.centerOfMass = centerOfMass);
    if (velocity != applied_.velocity) w.setVelocity(id_, applied_.velocity = velocity);
    if (angularVelocity != applied_.angularVelocity)
        w.setAngularVelocity(id_, applied_.angularVelocity = angularVelocity);
}

void RigidBody::syncToWorld() {
    if (!hasBody()) return;
    // Goes first so that a changed isKinematic reaches the world before the kinematic targets
    // below.
    pushFields();
    PhysicsWorld& w = PhysicsSystem::world();
    const std::uint64_t version = transform().version();
    if (version != syncedVersion_) {
        syncedVersion_ = version;
        const Pose p{transform().position(), transform().rotation()};
        // A moved transform is a target to reach for a kinematic body, but a teleport for a
        // dynamic one.
        if (isKinematic) {
            w.kinematicMoveTo(id_, p.position);
            w.kinematicRotateTo(id_, p.rotation);
        } else {
            w.setBodyPose(id_, p);
        }
    }
    stepVelocity_ = w.velocity(id_);
}

void RigidBody::readBack() {
    if (!hasBody()) return;
    PhysicsWorld& w = PhysicsSystem::world();
    Transform& t = transform();
    if (auto pose = w.bodyPose(id_); pose && !samePose(*pose, t.position(), t.rotation()))
        t.setPositionAndRotation(pose->position, pose->rotation);
    // Read after the write above, so the body's own motion isn't taken for an outside move. If
    // that write takes the version from 7 to 8, 8 is stored and the next syncToWorld sends no
    // pose.
    syncedVersion_ = t.version();
    velocity = applied_.velocity = w.velocity(id_);
    angularVelocity = applied_.angularVelocity = w.angularVelocity(id_);
}

void RigidBody::addForce(glm::vec3 force, ForceMode mode) {
    if (!hasBody()) return;
    // Pending edits go first, so an impulse acts on the new mass and a velocity set earlier
    // doesn't replace its result later.
    pushFields();
    PhysicsWorld& w = PhysicsSystem::world();
    w.addForce(id_, force, mode);
    // Refreshes the field at once so that later edits build on the impulse. If it takes velocity
    // from 3 to 5, a caller adding 1 then gets 6; with a stale field, 4 would be pushed and the
    // impulse lost.
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
        velocity = applied_.velocity = w.velocity(id_);
}

void RigidBody::addRelativeForce(glm::vec3 force, ForceMode mode) {
    addForce(transform().rotation() * force, mode);
}

void RigidBody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (!hasBody()) return;
    pushFields();
    PhysicsWorld& w = PhysicsSystem::world();
    w.addTorque(id_, torque, mode);
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
        angularVelocity = applied_.angularVelocity = w.angularVelocity(id_);
}

void RigidBody::kinematicMoveTo(glm::vec3 position) {
    if (!hasBody()) return;
    pushFields(); // isKinematic may have been set since the last step
    PhysicsSystem::world().kinematicMoveTo(id_, position);
}

void RigidBody::kinematicRotateTo(glm::quat rotation) {
    if (!hasBody()) return;
    pushFields();
    PhysicsSystem::world().kinematicRotateTo(id_, rotation);
}

bool RigidBody::isSleeping() const {
    return hasBody() && PhysicsSystem::world().isSleeping(id_);
}

glm::vec3 RigidBody::bodyPosition() const {
    if (auto p = hasBody() ? PhysicsSystem::world().bodyPose(id_) : std::nullopt) return p->position;
    return transform().position();
}

glm::quat RigidBody::bodyRotation() const {
    if (auto p = hasBody() ? PhysicsSystem::world().bodyPose(id_) : std::nullopt) return p->rotation;
    return transform().rotation();
}

} // namespace engine
