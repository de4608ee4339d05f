#pragma once
// Base of every collider component. A collider is in the physics world while it is live (enabled on an
// active object); it takes its layer from its object and its scale from the object's transform. It
// belongs to the body of the nearest RigidBody on its object or above it, or to no body (static, or
// kinematic once its transform moves).
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class RigidBody;
class PhysicsWorld;
class FieldVisitor;
class PhysicsSystem;
struct EventDelivery;

/// What a contact hook receives, seen from the component's side.
struct Contact {
    /// The other collider and its object.
    Ref<Collider> collider;
    Ref<SceneObject> object;
    /// This side's collider (a child's collider when the hook runs on the body's object).
    Ref<Collider> thisCollider;
    /// First contact point, where the two surfaces meet (on one of them), world units.
    glm::vec3 point{0.f};
    /// Unit normal pointing from the other collider towards this side.
    glm::vec3 normal{0.f};
    /// Velocity of the other side relative to this side before the step, metres per second.
    glm::vec3 relativeVelocity{0.f};
    /// Touching points this step; 0 for an end.
    int contactCount = 0;
};

class Collider : public Component {
  public:
    /// Overlaps report trigger events and never push anything.
    bool isTrigger = false;

    void fields(FieldVisitor& v);

    /// The body this collider is a part of, or missing.
    Ref<RigidBody> attachedRigidBody() const;
    bool isInWorld() const { return !id_.isNull(); }
    ColliderId physicsId() const { return id_; }

    /// The shape's centre in the object's own frame (the origin for shapes without one).
    virtual glm::vec3 localCenter() const { return glm::vec3(0.0f); }

    void onEnabled() override { enterWorld(); }
    void onDisabled() override { leaveWorld(); }
    void onEngineDetach() override { leaveWorld(); }

  protected:
    friend class PhysicsSystem;
    friend struct EventDelivery;
    friend class RigidBody;
    /// The shape in the collider's own unscaled frame; false (with the reason) when it cannot be built.
    virtual bool makeShape(ColliderShape& out, std::string& why) const = 0;
    /// Whether the shape in the world still matches the fields; meshes compare their name instead.
    virtual bool shapeMatches() const;
    /// Queues the collider; it is created at the next physics step or query, so fields set right after
    /// adding the component (isTrigger, size, the object's pose) are in place when the world first sees it.
    virtual void enterWorld();
    virtual void leaveWorld();
    void createInWorld();
    /// Pushes changed fields and a moved transform into the world (once per step, and before queries).
    virtual void syncToWorld(bool transformsOnly);
    /// Pose handed to the world: relative to the body's origin with a body, the world pose without.
    Pose poseForWorld() const;
    /// Moves the collider onto the nearest live body (or none) without ending its pairs.
    void reattach();

    ColliderId id_;
    Ref<RigidBody> body_;
    std::uint64_t syncedVersion_ = 0;
    int syncedLayer_ = 0;
    bool syncedTrigger_ = false;
    ColliderShape syncedShape_;
    glm::vec3 syncedScale_{1.f};
    /// Set once a physics step has run with this collider in the world; before that a move re-creates it,
    /// so an object placed after its collider was added stays static.
    bool stepped_ = false;
    int registryIndex_ = -1;
    bool pendingEnter_ = false;
};

/// The nearest RigidBody with a body in the world on `object` or above it.
RigidBody* nearestLiveBody(const SceneObject& object);
/// Pose of `object` relative to `bodyObject` (an ancestor or itself), in the body's unscaled frame.
Pose poseRelativeTo(const SceneObject& object, const SceneObject& bodyObject);

} // namespace engine
