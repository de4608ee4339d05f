#pragma once
// Plain value types shared by the physics world and the components that will wrap it. Everything here is
// copyable data: callers keep ids, never pointers into the world.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// A slot index plus the generation the slot had when the handle was made. Generation 0 is the null handle;
/// a handle whose generation no longer matches its slot is stale and every call treats it as missing.
template <class Tag> struct PhysicsHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool isNull() const { return generation == 0; }
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const PhysicsHandle&, const PhysicsHandle&) = default;
    friend auto operator<=>(const PhysicsHandle&, const PhysicsHandle&) = default;
};

struct ColliderTag {};
struct BodyTag {};
struct WheelTag {};
struct CharacterTag {};
using ColliderId = PhysicsHandle<ColliderTag>;
using BodyId = PhysicsHandle<BodyTag>;
using WheelId = PhysicsHandle<WheelTag>;
using CharacterId = PhysicsHandle<CharacterTag>;

/// Layer numbers are 0..31; a mask has bit `1 << layer` set for every layer it includes.
constexpr int kLayerCount = 32;
/// Layer whose colliders ray casts skip unless a query asks for it explicitly.
constexpr int kNoRaysLayer = 2;
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr std::uint32_t kDefaultRayLayers = kAllLayers & ~(1u << kNoRaysLayer);
/// Length used for a ray cast "without limit" when no camera gives a far distance, in world units.
/// Bullet needs finite segments, and the game's worlds are far smaller than this.
constexpr float kRayNoLimit = 100000.f;

struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    friend bool operator==(const Pose&, const Pose&) = default;
};

enum class ShapeType : std::uint8_t { Box, Sphere, Capsule, Mesh };
enum class CapsuleAxis : std::uint8_t { X = 0, Y = 1, Z = 2 };

/// A collider's geometry in its own unscaled frame; the collider's scale multiplies every length.
struct ColliderShape {
    ShapeType type = ShapeType::Box;
    /// Offset of the shape from the collider's origin, in its own (unscaled) frame.
    glm::vec3 center{0.f};
    /// Box edge lengths.
    glm::vec3 size{1.f};
    /// Sphere and capsule radius.
    float radius = 0.5f;
    /// Capsule length from tip to tip, caps included; below 2 × radius the capsule is a sphere.
    float height = 2.f;
    /// Capsule axis.
    CapsuleAxis axis = CapsuleAxis::Y;
    /// Mesh triangles: three indices into `vertices` per triangle.
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;

    static ColliderShape box(glm::vec3 size, glm::vec3 center = glm::vec3(0.f));
    static ColliderShape sphere(float radius, glm::vec3 center = glm::vec3(0.f));
    static ColliderShape capsule(float radius, float height, CapsuleAxis axis = CapsuleAxis::Y, glm::vec3 center = glm::vec3(0.f));
    static ColliderShape mesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
};

struct ColliderDesc {
    ColliderShape shape;
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;
    /// Opaque value handed back in hits and events (the owning component's handle).
    std::uint64_t userData = 0;
    /// World pose of a collider without a body; pose relative to the body's origin when `body` is set.
    Pose pose;
    glm::vec3 scale{1.f};
    /// The body this collider belongs to (several colliders may share one body); null for none.
    BodyId body;
};

/// Static: no body and never moved. Kinematic: a kinematic body, or no body but moved through setPose.
enum class ColliderKind : std::uint8_t { Static, Kinematic, Dynamic };

enum class ForceMode : std::uint8_t {
    Force,          ///< newtons, applied over the step
    Impulse,        ///< newton-seconds, applied at once
    VelocityChange, ///< metres per second, mass ignored
    Acceleration,   ///< metres per second squared over the step, mass ignored
};

/// Bits freezing a body's motion: position along world axes, rotation about world axes.
enum BodyConstraint : std::uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

struct BodyDesc {
    /// World pose of the body's origin (its object's transform); the centre of mass is offset from it.
    Pose pose;
    /// Kilograms; a dynamic body needs a positive mass (smaller values are raised to 1e-4).
    float mass = 1.f;
    bool isKinematic = false;
    bool useGravity = true;
    /// Per second: velocity decays as exp(−drag × t).
    float drag = 0.f;
    float angularDrag = 0.05f;
    /// Centre of mass in the body's own frame.
    glm::vec3 centerOfMass{0.f};
    std::uint32_t constraints = kFreezeNone;
    glm::vec3 velocity{0.f};
    glm::vec3 angularVelocity{0.f};
};

enum class PhysicsEventType : std::uint8_t { TriggerBegin, TriggerStay, TriggerEnd, ContactBegin, ContactStay, ContactEnd };

/// One event about a pair of colliders. `a` has the lower slot index. For contacts, `point` lies on b's
/// surface and `normal` points from b towards a; both are zero for trigger events and for ends.
struct PhysicsEvent {
    PhysicsEventType type = PhysicsEventType::TriggerBegin;
    ColliderId a;
    ColliderId b;
    std::uint64_t userDataA = 0;
    std::uint64_t userDataB = 0;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    /// Number of touching contact points this step (0 for triggers and ends).
    int contactCount = 0;
};

struct RayHit {
    ColliderId collider;
    std::uint64_t userData = 0;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    /// World units from the ray's origin to `point`.
    float distance = 0.f;
};

struct QueryOptions {
    std::uint32_t layerMask = kDefaultRayLayers;
    bool hitTriggers = false;
};

struct WheelDesc {
    /// Top of the suspension in the body's own frame; the wheel hangs below it along the body's down.
    glm::vec3 position{0.f};
    /// Metres.
    float radius = 0.5f;
    /// Suspension travel in metres; the spring is relaxed at full extension.
    float suspensionDistance = 0.3f;
    /// Newtons per metre of compression.
    float spring = 35000.f;
    /// Newton-seconds per metre.
    float damper = 4500.f;
    /// Kilograms; kept for callers, the ray model treats the wheel as massless.
    float mass = 20.f;
    /// Tyre grip: the largest friction force as a multiple of the wheel's load.
    float friction = 1.5f;
};

enum CollisionFlag : std::uint32_t { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

struct CharacterDesc {
    /// World pose of the character's origin.
    Pose pose;
    /// Capsule, upright along world Y, with its centre offset from the origin.
    float radius = 0.5f;
    float height = 2.f;
    glm::vec3 center{0.f, 1.f, 0.f};
    /// Steepest walkable ground, degrees from horizontal.
    float slopeLimit = 45.f;
    /// Tallest ledge climbed without jumping, metres.
    float stepOffset = 0.3f;
    /// Gap kept between the capsule and what it touches, metres; avoids starting sweeps in contact.
    float skinWidth = 0.02f;
    int layer = 0;
    std::uint64_t userData = 0;
};

} // namespace engine
