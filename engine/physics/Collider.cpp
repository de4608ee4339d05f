/*
 * Keeps a collider component and its counterpart in the physics world in step. enterWorld() only
 * queues; createInWorld() finds the nearest live body, builds the shape and records what it handed
 * over in the synced fields. syncToWorld() compares those with the current state and pushes the
 * differences, while reattach() changes the owning body. Leaving, reattaching and trigger or shape
 * changes deliver pending events, and a handler may take this very collider out, so syncToWorld()
 * checks id_ again before going on.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeDesc.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {

// Searches the object itself first, then each parent. Destroyed components and bodies not in the
// world are passed over, so a collider can fall through to a body further up.
RigidBody* nearestLiveBody(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (Component* c : o->components())
            if (!c->isDestroyed())
                if (auto* rb = dynamic_cast<RigidBody*>(c); rb && rb->hasBody()) return rb;
    return nullptr;
}

Pose poseRelativeTo(const SceneObject& object, const SceneObject& bodyObject) {
    const Transform* stop = &bodyObject.transform();
    const Transform* t = &object.transform();
    if (t == stop) return Pose{};
    // Composed from local poses so the result does not pick up rounding from the body's world pose.
    glm::vec3 position(0.f);
    glm::quat rotation(1.f, 0.f, 0.f, 0.f);
    for (; t && t != stop; t = t->parent()) {
        // Each step applies scale, then rotation, then translation, carrying the origin of
        // `object` up into its parent's frame.
        position = t->localPosition() + t->localRotation() * (t->localScale() * position);
        rotation = t->localRotation() * rotation;
    }
    if (!t) {
        // Not below the body object: relative to its world pose.
        const glm::quat inv = glm::inverse(stop->rotation());
        return {inv * (object.transform().position() - stop->position()),
                glm::normalize(inv * object.transform().rotation())};
    }
    // The walk stops below the body object, so the body's own scale is still missing from the
    // position: a child at local x = 1 under a body scaled by 2 sits at x = 2.
    return {position * stop->lossyScale(), glm::normalize(rotation)};
}

void Collider::fields(FieldVisitor& v) {
    FIELD(v, isTrigger);
}

Ref<RigidBody> Collider::attachedRigidBody() const {
    // Waiting to enter: the body it will join.
    if (pendingEnter_) return nearestLiveBody(sceneObject());
    return body_;
}

bool Collider::shapeMatches() const {
    ColliderShape s;
    std::string why;
    if (!makeShape(s, why)) return true; // nothing better to offer the world
    // Compares against the shape last handed to the world, so editing a field and setting it back
    // before a sync costs nothing.
    const ColliderShape& a = syncedShape_;
    return s.type == a.type && s.center == a.center && s.size == a.size && s.radius == a.radius &&
           s.height == a.height && s.axis == a.axis;
}

Pose Collider::poseForWorld() const {
    if (const RigidBody* rb = body_.get()) return poseRelativeTo(sceneObject(), rb->sceneObject());
    return {transform().position(), transform().rotation()};
}

void Collider::enterWorld() {
    if (isInWorld()) return;
    PhysicsSystem::queueEnter(this);
}

void Collider::createInWorld() {
    if (isInWorld()) return;
    ColliderShape shape;
    std::string why;
    if (!makeShape(shape, why)) {
        Log::error(str(describe(), ": not in the physics world: ", why));
        return;
    }
    RigidBody* rb = nearestLiveBody(sceneObject());
    // Must be set before poseForWorld() runs below, which reads body_ to choose between a
    // body-relative and a world pose.
    body_ = rb;
    ColliderDesc d;
    d.shape = shape;
    d.isTrigger = isTrigger;
    d.layer = sceneObject().layer;
    d.userData = PhysicsSystem::userDataOf(this);
    d.pose = poseForWorld();
    d.scale = transform().lossyScale();
    if (rb) d.body = rb->physicsId();
    id_ = PhysicsSystem::world().createCollider(d);
    if (id_.isNull()) {
        // A collider that was not created must not claim to belong to a body.
        body_.reset();
        return;
    }
    syncedVersion_ = transform().version();
    syncedLayer_ = d.layer;
    syncedTrigger_ = isTrigger;
    shape.vertices.clear(); // meshes compare their name, not their triangles
    shape.indices.clear();
    syncedShape_ = std::move(shape);
    syncedScale_ = d.scale;
    stepped_ = false;
    PhysicsSystem::addCollider(this);
}

void Collider::leaveWorld() {
    // Called even when id_ is null, since a collider still waiting in the queue has no id yet and
    // would otherwise be created after it was disabled.
    PhysicsSystem::cancelEnter(this);
    PhysicsSystem::removeCollider(this);
    if (id_.isNull()) return;
    // id_ and body_ are cleared before the removal and delivery, so handlers see the collider as
    // already gone and a nested call returns at the null check.
    const ColliderId id = id_;
    id_ = {};
    body_.reset();
    PhysicsSystem::world().removeCollider(id);
    PhysicsSystem::deliverPendingEvents();
}

void Collider::reattach() {
    if (id_.isNull()) return;
    RigidBody* rb = nearestLiveBody(sceneObject());
    // The second test catches a body that has vanished: get() and rb are then both null, yet body_
    // still counts as assigned, and the world must be told that the collider now has none.
    if (rb == body_.get() && (rb != nullptr) == body_.assigned()) return;
    body_ = rb;
    // body_ is already the new one here, so the pose is expressed in the frame that the world will
    // read it in.
    PhysicsSystem::world().setColliderBody(id_, rb ? rb->physicsId() : BodyId{}, poseForWorld());
    syncedVersion_ = transform().version();
    PhysicsSystem::deliverPendingEvents();
}

void Collider::syncToWorld(bool transformsOnly) {
    if (id_.isNull()) return;
    PhysicsWorld& w = PhysicsSystem::world();
    if (!transformsOnly) {
        const int layer = sceneObject().layer;
        if (layer != syncedLayer_) {
            if (!w.setLayer(id_, layer)) Log::error(str(describe(), ": layer ", layer, " out of range 0-31"));
            // Recorded even when the world refused the layer, so the error is logged once per
            // change and not at every sync.
            syncedLayer_ = layer;
        }
        if (isTrigger != syncedTrigger_) {
            // Recorded before the events go out, so a sync started by a handler does not apply the
            // same change again.
            syncedTrigger_ = isTrigger;
            w.setTrigger(id_, isTrigger);
            PhysicsSystem::deliverPendingEvents();
            if (id_.isNull()) return; // a handler took it out of the world
        }
        if (!shapeMatches()) {
            ColliderShape s;
            std::string why;
            if (makeShape(s, why)) {
                w.setShape(id_, s);
                s.vertices.clear();
                s.indices.clear();
                syncedShape_ = std::move(s);
                PhysicsSystem::deliverPendingEvents();
                if (id_.isNull()) return;
            } else {
                Log::error(str(describe(), ": shape not changed: ", why));
            }
        }
    }
    const std::uint64_t version = transform().version();
    // The shape and trigger checks above do not depend on this version; only pose and scale do,
    // and they are skipped while the transform is untouched.
    if (version == syncedVersion_) return;
    syncedVersion_ = version;
    if (!stepped_ && !body_.assigned()) {
        // Placed after it was added and before any step: created again where it is, so it stays static.
        // It has no pairs yet, so this ends nothing.
        const ColliderId old = id_;
        // Cleared first because createInWorld() returns at once while id_ is set. The new collider
        // then records its own synced values, so nothing more is pushed here.
        id_ = {};
        w.removeCollider(old);
        PhysicsSystem::removeCollider(this);
        createInWorld();
        return;
    }
    w.setPose(id_, poseForWorld(), transform().lossyScale());
}

} // namespace engine
