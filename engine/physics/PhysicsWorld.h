#pragma once
// The rigid-body world. Colliders, bodies, wheels and characters live in slots addressed by generation-
// checked ids; a stale or null id is reported as missing (false, empty, defaults) and never crashes.
//
// Kinds and events:
// - A collider without a body is static until setPose moves it; from then on it counts as kinematic.
// - Trigger events: any enabled trigger overlapping any other enabled collider, whatever kinds.
// - Contact events: two enabled non-trigger colliders touching when at least one has a body (kinematic
//   bodies included); pairs where neither has a body never touch.
// - step() diffs the step's pair sets into begin/stay/end; disabling or removing a collider ends its
//   pairs at once. pollEvents() hands everything over in a fixed order.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- world ----
    void setGravity(glm::vec3 gravity);
    glm::vec3 gravity() const;
    /// Whether colliders on layers a and b interact (both ways). Every pair collides by default.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // ---- colliders ----
    /// Returns null (and logs) for an invalid shape, layer or body.
    ColliderId createCollider(const ColliderDesc& desc);
    bool removeCollider(ColliderId id);
    bool contains(ColliderId id) const;
    bool setColliderEnabled(ColliderId id, bool enabled);
    bool colliderEnabled(ColliderId id) const;
    /// World pose for a collider without a body, pose relative to the body's origin otherwise. Nothing
    /// happens when pose and scale are unchanged; a free collider moved here becomes kinematic.
    bool setPose(ColliderId id, const Pose& pose, glm::vec3 scale);
    bool setShape(ColliderId id, const ColliderShape& shape);
    bool setTrigger(ColliderId id, bool isTrigger);
    bool setLayer(ColliderId id, int layer);
    bool setUserData(ColliderId id, std::uint64_t userData);
    std::optional<Pose> colliderWorldPose(ColliderId id) const;
    std::optional<ColliderKind> colliderKind(ColliderId id) const;
    BodyId colliderBody(ColliderId id) const;
    /// Moves a collider onto another body (or off any body with a null id), keeping its pairs, so a body
    /// added or removed under touching colliders causes no end and begin events. `pose` is relative to
    /// the new body's origin, or the world pose without a body.
    bool setColliderBody(ColliderId id, BodyId body, const Pose& pose);
    std::uint64_t colliderUserData(ColliderId id) const;
    bool colliderIsTrigger(ColliderId id) const;
    int colliderLayer(ColliderId id) const;

    // ---- bodies ----
    BodyId createBody(const BodyDesc& desc);
    /// Colliders of the body stay, without a body, at their current world pose.
    bool removeBody(BodyId id);
    bool contains(BodyId id) const;
    std::optional<Pose> bodyPose(BodyId id) const;
    /// Teleports the body (no velocity is derived from the jump).
    bool setBodyPose(BodyId id, const Pose& pose);
    glm::vec3 velocity(BodyId id) const;
    bool setVelocity(BodyId id, glm::vec3 velocity);
    glm::vec3 angularVelocity(BodyId id) const;
    bool setAngularVelocity(BodyId id, glm::vec3 radiansPerSecond);
    float mass(BodyId id) const;
    bool setMass(BodyId id, float mass);
    bool setDrag(BodyId id, float drag);
    bool setAngularDrag(BodyId id, float angularDrag);
    bool setUseGravity(BodyId id, bool useGravity);
    bool setKinematic(BodyId id, bool isKinematic);
    bool isKinematic(BodyId id) const;
    bool setConstraints(BodyId id, std::uint32_t constraints);
    bool setCenterOfMass(BodyId id, glm::vec3 localCenter);
    glm::vec3 centerOfMass(BodyId id) const;
    bool addForce(BodyId id, glm::vec3 force, ForceMode mode = ForceMode::Force);
    bool addTorque(BodyId id, glm::vec3 torque, ForceMode mode = ForceMode::Force);
    /// Kinematic bodies: reach the target by the end of the next step, pushing dynamic bodies on the way.
    bool kinematicMoveTo(BodyId id, glm::vec3 position);
    bool kinematicRotateTo(BodyId id, glm::quat rotation);
    bool isSleeping(BodyId id) const;
    std::vector<ColliderId> bodyColliders(BodyId id) const;

    // ---- simulation ----
    /// One step of `dt` seconds; dt <= 0 (time scale 0) does nothing.
    void step(float dt);
    /// Events since the last poll. Per step: trigger begins, stays and ends, then contact begins, stays
    /// and ends, each group by pair (a, b). Ends caused by disable/remove come where they happened.
    std::vector<PhysicsEvent> pollEvents();

    // ---- queries ----
    /// maxDistance <= 0, infinite or NaN means kRayNoLimit; a zero direction hits nothing.
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kRayNoLimit,
                                  const QueryOptions& options = {}) const;
    /// Every hit along the ray, nearest first.
    std::vector<RayHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kRayNoLimit,
                                   const QueryOptions& options = {}) const;
    /// First collider a sphere of `radius` touches when moved along the ray; distance is how far it moved.
    std::optional<RayHit> sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                     float maxDistance = kRayNoLimit, const QueryOptions& options = {}) const;
    /// Colliders overlapping the sphere, in slot order.
    std::vector<ColliderId> overlapSphere(glm::vec3 center, float radius, const QueryOptions& options = {}) const;

    // ---- wheels (ray-suspended, on a dynamic body) ----
    WheelId createWheel(BodyId body, const WheelDesc& desc);
    bool removeWheel(WheelId id);
    bool contains(WheelId id) const;
    /// Newton-metres driving the wheel forward (negative reverses).
    bool setMotorTorque(WheelId id, float torque);
    /// Newton-metres resisting the wheel's rolling, >= 0.
    bool setBrakeTorque(WheelId id, float torque);
    /// Degrees about the body's up axis; positive turns towards the body's +X.
    bool setSteerAngle(WheelId id, float degrees);
    float motorTorque(WheelId id) const;
    float brakeTorque(WheelId id) const;
    float steerAngle(WheelId id) const;
    /// Revolutions per minute, positive when rolling forward.
    float rpm(WheelId id) const;
    bool isGrounded(WheelId id) const;
    /// Centre of the wheel, with its steering and spin.
    std::optional<Pose> wheelWorldPose(WheelId id) const;

    // ---- character controllers ----
    CharacterId createCharacter(const CharacterDesc& desc);
    bool removeCharacter(CharacterId id);
    bool contains(CharacterId id) const;
    /// Moves by `delta` (world units), sliding along what it meets; returns the collision flags.
    std::uint32_t move(CharacterId id, glm::vec3 delta);
    bool isGrounded(CharacterId id) const;
    std::uint32_t collisionFlags(CharacterId id) const;
    std::optional<Pose> characterPose(CharacterId id) const;
    bool setCharacterPose(CharacterId id, const Pose& pose);
    bool setSlopeLimit(CharacterId id, float degrees);
    bool setStepOffset(CharacterId id, float metres);
    /// The capsule collider the character carries, so rays and triggers see it.
    ColliderId characterCollider(CharacterId id) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
