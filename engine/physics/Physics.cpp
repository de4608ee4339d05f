/*
 * Answers game code's ray, sweep and overlap queries by passing them to the one world
 * PhysicsSystem owns, and forwards gravity and layer settings to the same world. Each query first
 * syncs transforms, which also lets queued colliders enter, then turns the world's raw results
 * back into live components through their user data. Results whose component is gone are dropped.
 * The overloads all funnel into one raycast and one raycastAll, so the sync and the conversion
 * stay in one place.
 */
#include "engine/physics/Physics.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeDesc.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// Returns false before writing anything when the user data no longer names a live collider, so out
// is filled completely or not at all.
bool toHit(const RayHit& r, RaycastHit& out) {
    Collider* c = PhysicsSystem::colliderFromUserData(r.userData);
    if (!c) return false;
    out.collider = c;
    out.object = &c->sceneObject();
    out.rigidBody = c->attachedRigidBody();
    out.point = r.point;
    out.normal = r.normal;
    out.distance = r.distance;
    return true;
}

QueryOptions options(std::uint32_t layerMask, bool hitTriggers) {
    return QueryOptions{layerMask, hitTriggers};
}

bool validLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

} // namespace

Transform* RaycastHit::transform() const {
    SceneObject* o = object.get();
    return o ? &o->transform() : nullptr;
}

void RaycastHit::fields(FieldVisitor& v) {
    FIELD(v, collider);
    FIELD(v, object);
    FIELD(v, rigidBody);
    FIELD(v, point);
    FIELD(v, normal);
    FIELD(v, distance);
}

// The result is built in a local and copied out only on success, which keeps the caller's hit
// unchanged on a miss. If the nearest hit cannot be resolved to a component, the whole query
// counts as a miss; no farther hit is tried.
bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                      std::uint32_t layerMask, bool hitTriggers) {
    PhysicsSystem::syncTransforms();
    auto r = PhysicsSystem::world().raycast(origin, direction, maxDistance, options(layerMask, hitTriggers));
    RaycastHit h;
    if (!r || !toHit(*r, h)) return false;
    hit = h;
    return true;
}

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                      bool hitTriggers) {
    RaycastHit ignored;
    return raycast(origin, direction, maxDistance, ignored, layerMask, hitTriggers);
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      bool hitTriggers) {
    return raycast(ray.origin, ray.direction, maxDistance, hit, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers) {
    PhysicsSystem::syncTransforms();
    std::vector<RaycastHit> out;
    for (const RayHit& r :
         PhysicsSystem::world().raycastAll(origin, direction, maxDistance, options(layerMask, hitTriggers))) {
        RaycastHit h;
        // Skipping unresolved hits keeps the order the world returned.
        if (toHit(r, h)) out.push_back(h);
    }
    return out;
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                            bool hitTriggers) {
    return raycastAll(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
}

bool Physics::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, bool hitTriggers) {
    PhysicsSystem::syncTransforms();
    auto r = PhysicsSystem::world().sphereCast(origin, radius, direction, maxDistance,
                                               options(layerMask, hitTriggers));
    RaycastHit h;
    if (!r || !toHit(*r, h)) return false;
    hit = h;
    return true;
}

std::vector<Collider*> Physics::overlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                                              bool hitTriggers) {
    PhysicsSystem::syncTransforms();
    PhysicsWorld& w = PhysicsSystem::world();
    std::vector<Collider*> out;
    // The world returns ids only, so each one is looked up for its user data and then resolved to
    // a component.
    for (ColliderId id : w.overlapSphere(center, radius, options(layerMask, hitTriggers)))
        if (Collider* c = PhysicsSystem::colliderFromUserData(w.colliderUserData(id))) out.push_back(c);
    return out;
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) return;
    // The world stores whether layers collide, the opposite of this flag: ignore = true stores
    // false.
    PhysicsSystem::world().setLayerCollision(a, b, !ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    // The range checks short-circuit before the world is asked. A pair such as 3 and 32 therefore
    // reports false, meaning not ignored, just as ignoreLayerCollision does nothing for it.
    return validLayer(a) && validLayer(b) && !PhysicsSystem::world().layersCollide(a, b);
}

glm::vec3 Physics::gravity() {
    return PhysicsSystem::world().gravity();
}
void Physics::setGravity(glm::vec3 gravity) {
    // Applies to the current world object, which PhysicsSystem::resetWorld replaces with a new
    // one.
    PhysicsSystem::world().setGravity(gravity);
}
void Physics::syncTransforms() {
    PhysicsSystem::syncTransforms();
}

} // namespace engine
