/*
 * Moves an upright capsule with the physics world's character sweeps. Unlike the base collider it
 * is created at once rather than queued, and applied_ remembers the settings the world holds so
 * syncToWorld() can tell what changed. move() pushes pending changes first, then sweeps and writes
 * the resulting position back to the transform; simpleMove() adds gathered fall speed and calls
 * move(). The recorded transform version tells the capsule's own moves from outside placement.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void CharacterController::fields(FieldVisitor& v) {
    Collider::fields(v);
    FIELD(v, radius);
    FIELD(v, height);
    FIELD(v, center);
    FIELD(v, slopeLimit);
    FIELD(v, stepOffset);
    FIELD(v, skinWidth);
}

void CharacterController::methods(MethodTable<CharacterController>& t) {
    METHOD(t, move);
    METHOD(t, simpleMove);
    METHOD(t, isGrounded);
    METHOD(t, collisionFlags);
    METHOD(t, velocity);
    METHOD(t, isInWorld);
}

bool CharacterController::makeShape(ColliderShape& out, std::string& /*why*/) const {
    out = ColliderShape::capsule(radius, height, CapsuleAxis::Y, center);
    return true;
}

CharacterDesc CharacterController::desc() const {
    CharacterDesc d;
    // The capsule stays upright whatever the object's rotation.
    d.pose.position = transform().position();
    d.radius = radius;
    d.height = height;
    d.center = center;
    d.slopeLimit = slopeLimit;
    d.stepOffset = stepOffset;
    d.skinWidth = skinWidth;
    d.layer = sceneObject().layer;
    d.userData = PhysicsSystem::userDataOf(this);
    return d;
}

void CharacterController::enterWorld() {
    if (isInWorld()) return;
    PhysicsWorld& w = PhysicsSystem::world();
    applied_ = desc();
    character_ = w.createCharacter(applied_);
    // On failure character_ and id_ stay null, and the other methods treat that as not being in
    // the world.
    if (character_.isNull()) {
        Log::error(str(describe(), ": not in the physics world"));
        return;
    }
    id_ = w.characterCollider(character_);
    syncedVersion_ = transform().version();
    syncedLayer_ = applied_.layer;
    stepped_ = true; // moved by its own sweeps: never re-created on a move
    PhysicsSystem::addCollider(this);
}

void CharacterController::leaveWorld() {
    PhysicsSystem::removeCollider(this);
    if (character_.isNull()) return;
    // Both ids are cleared before the removal and the event delivery, so a handler that asks
    // already finds this controller out of the world and a nested leaveWorld() stops early.
    const CharacterId ch = character_;
    character_ = {};
    id_ = {};
    PhysicsSystem::world().removeCharacter(ch);
    PhysicsSystem::deliverPendingEvents();
}

void CharacterController::pullTransform() {
    const std::uint64_t version = transform().version();
    // An unchanged version means nobody has placed the object since the last sync, so the capsule
    // is left where its sweeps put it.
    if (version == syncedVersion_) return;
    syncedVersion_ = version;
    PhysicsSystem::world().setCharacterPose(character_,
                                            {transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f)});
}

void CharacterController::syncToWorld(bool transformsOnly) {
    if (character_.isNull()) return;
    if (!transformsOnly) {
        const CharacterDesc d = desc();
        // A change to any of these rebuilds the capsule. enterWorld() takes a fresh description
        // and transform version, so nothing remains to be synced afterwards.
        if (d.radius != applied_.radius || d.height != applied_.height || d.center != applied_.center ||
            d.skinWidth != applied_.skinWidth || d.layer != applied_.layer) {
            // The capsule's size is fixed when it is made.
            leaveWorld();
            enterWorld();
            if (character_.isNull()) return;
            return;
        }
        PhysicsWorld& w = PhysicsSystem::world();
        // Slope limit and step offset can change on the living capsule; the nested assignment
        // records the new value as it is passed on.
        if (d.slopeLimit != applied_.slopeLimit)
            w.setSlopeLimit(character_, applied_.slopeLimit = d.slopeLimit);
        if (d.stepOffset != applied_.stepOffset)
            w.setStepOffset(character_, applied_.stepOffset = d.stepOffset);
    }
    pullTransform();
}

int CharacterController::move(glm::vec3 delta) {
    if (character_.isNull()) return kCollidedNone;
    syncToWorld(false);
    // Checked again because the sync may have rebuilt the capsule, and that can fail.
    if (character_.isNull()) return kCollidedNone;
    PhysicsWorld& w = PhysicsSystem::world();
    // Read from the transform, so a teleport made before this call does not count towards the
    // velocity.
    const glm::vec3 before = transform().position();
    const std::uint32_t flags = w.move(character_, delta);
    if (auto pose = w.characterPose(character_)) {
        transform().setPosition(pose->position);
        // Taken after the write, so the next sync does not mistake this move for a teleport.
        syncedVersion_ = transform().version();
        const float dt = Time::frameTime();
        // Uses the distance really covered, not `delta`: 0.1 m in a 0.02 s frame is 5 m/s, and a
        // blocked move gives less. A frame of no time gives zero.
        velocity_ = dt > 0.f ? (pose->position - before) / dt : glm::vec3(0.f);
    }
    return static_cast<int>(flags);
}

// Fall speed counts positive downwards, so gravity with a negative y raises it. Landing or
// starting on the ground resets it, so a later fall starts from rest.
bool CharacterController::simpleMove(glm::vec3 speed) {
    if (character_.isNull()) return false;
    const float dt = Time::frameTime();
    const bool wasGrounded = isGrounded();
    if (wasGrounded) fallSpeed_ = 0.f;
    // Gravity's pull gathers while airborne.
    fallSpeed_ -= PhysicsSystem::world().gravity().y * dt;
    // With gravity -10 and 0.02 s frames, the first frame gives a fall speed of 0.2 and a drop of
    // 0.004 m; on the ground, the default skin of 0.02 raises that drop to 0.04 m.
    float drop = fallSpeed_ * dt;
    // On the ground, reach down past the skin gap so the ground is met again and the flag stays set.
    if (wasGrounded) drop = std::max(drop, 2.f * skinWidth);
    move(glm::vec3(speed.x * dt, -drop, speed.z * dt));
    const bool grounded = isGrounded();
    if (grounded) fallSpeed_ = 0.f;
    return grounded;
}

bool CharacterController::isGrounded() const {
    return !character_.isNull() && PhysicsSystem::world().isGrounded(character_);
}

int CharacterController::collisionFlags() const {
    return character_.isNull() ? 0 : static_cast<int>(PhysicsSystem::world().collisionFlags(character_));
}

} // namespace engine
