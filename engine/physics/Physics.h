#pragma once
// Physics queries and settings for game code. Rays and sweeps see every live collider on the mask's
// layers (the default skips layer 2, "NoRays"); triggers only when the query asks for them. Moved
// transforms are pushed into the world before a query, so a ray sees where things are now.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/CameraMath.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;
class FieldVisitor;

struct RaycastHit {
    Ref<Collider> collider;
    /// The collider's object.
    Ref<SceneObject> object;
    /// The body the collider is part of, if any.
    Ref<RigidBody> rigidBody;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    /// World units from the ray's origin.
    float distance = 0.f;

    /// The hit object's transform, or null once it is gone.
    Transform* transform() const;
    void fields(FieldVisitor& v);
};

class Physics {
  public:
    /// Nearest hit within `maxDistance` (kRayNoLimit for "no limit"); false and `hit` untouched on a miss.
    static bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                        std::uint32_t layerMask = kDefaultRayLayers, bool hitTriggers = false);
    static bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kRayNoLimit,
                        std::uint32_t layerMask = kDefaultRayLayers, bool hitTriggers = false);
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kRayNoLimit,
                        std::uint32_t layerMask = kDefaultRayLayers, bool hitTriggers = false);
    /// Every hit, nearest first.
    static std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance = kRayNoLimit,
                                              std::uint32_t layerMask = kDefaultRayLayers,
                                              bool hitTriggers = false);
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kRayNoLimit,
                                              std::uint32_t layerMask = kDefaultRayLayers,
                                              bool hitTriggers = false);
    /// First collider a sphere of `radius` meets moving along the ray; distance is how far it moved.
    static bool sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                           float maxDistance = kRayNoLimit, std::uint32_t layerMask = kDefaultRayLayers,
                           bool hitTriggers = false);
    /// Colliders overlapping the sphere, in a fixed order. Blast zones use all layers and triggers too.
    static std::vector<Collider*> overlapSphere(glm::vec3 center, float radius,
                                                std::uint32_t layerMask = kAllLayers,
                                                bool hitTriggers = false);

    /// Layers a and b stop (or start again) interacting, both ways.
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static glm::vec3 gravity();
    static void setGravity(glm::vec3 gravity);
    /// Pushes moved transforms into the world now (queries do this themselves).
    static void syncTransforms();
};

} // namespace engine
