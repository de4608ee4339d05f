/*
 * Turns a screen point into a world ray and finds the sprite it meets first. raycastTapTargets
 * tests the persistent scene's roots and then the active scene's, sharing one best hit and one
 * found flag between the passes, so the nearest sprite of both wins. hitDistance does the geometry
 * for each candidate from the sprite's size alone, with no collider involved.
 */
#include "game/ui/ScreenRay.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDrawer.h"

#include <cmath>

namespace game {

void TapRay::fields(engine::FieldVisitor& v) {
    FIELD(v, origin);
    FIELD(v, direction);
}

void TapHit::fields(engine::FieldVisitor& v) {
    FIELD(v, object);
    FIELD(v, point);
    FIELD(v, distance);
}

TapRay screenRay(const engine::Camera& camera, glm::vec2 screenPoint) {
    const engine::Ray r = camera.screenPointToRay(glm::vec3(screenPoint, 0.0f));
    return TapRay{r.origin, r.direction};
}

namespace {

/// Distance along the ray to the sprite's rectangle on `object`, or a negative value when it misses.
float hitDistance(const TapRay& ray, engine::SceneObject& object, const engine::SpriteDrawer& drawer) {
    const glm::vec2 size = drawer.size();
    if (size.x <= 0 || size.y <= 0) return -1.0f;
    const engine::Transform& t = object.transform();
    // The sprite lies in the object's local XY plane; intersect in local space so scale and rotation
    // both apply.
    const glm::vec3 o = t.inverseTransformPoint(ray.origin);
    // Subtracting the transformed origin drops the translation but keeps rotation and scale, so d
    // need not have unit length and s still counts steps of the world direction.
    const glm::vec3 d = t.inverseTransformPoint(ray.origin + ray.direction) - o;
    if (std::abs(d.z) < 1e-8f) return -1.0f;
    const float s = -o.z / d.z;
    if (s < 0) return -1.0f;
    const glm::vec3 p = o + d * s;
    // p is measured from the rectangle's centre: a 2 x 1 sprite is hit up to 1.0 in x and 0.5 in
    // y, edges included.
    if (std::abs(p.x) > size.x * 0.5f || std::abs(p.y) > size.y * 0.5f) return -1.0f;
    return glm::length(t.transformPoint(p) - ray.origin);
}

void testRoots(const std::vector<engine::SceneObject*>& roots, const TapRay& ray, float maxDistance, TapHit& best,
               bool& found) {
    for (engine::SceneObject* root : roots) {
        if (!root || !root->activeInHierarchy()) continue;
        engine::walk(*root, [&](engine::SceneObject& o) {
            if (!o.activeInHierarchy()) return true;
            if (o.layer == engine::kNoRaysLayer) return true;
            const auto* drawer = o.getComponent<engine::SpriteDrawer>();
            if (!drawer || !drawer->enabled()) return true;
            const float dist = hitDistance(ray, o, *drawer);
            if (dist < 0 || dist > maxDistance) return true;
            // The strict comparison keeps the earlier hit on equal distances, so a persistent
            // object wins a tie with one of the active scene.
            if (!found || dist < best.distance) {
                best.object = engine::Ref<engine::SceneObject>(&o);
                best.distance = dist;
                // This point lies on the sprite only while the ray's direction has unit length,
                // because dist is in world units.
                best.point = ray.origin + ray.direction * dist;
                found = true;
            }
            return true;
        });
    }
}

} // namespace

bool raycastTapTargets(const TapRay& ray, float maxDistance, TapHit& hit) {
    hit = TapHit{};
    bool found = false;
    testRoots(engine::SceneManager::persistent().roots(), ray, maxDistance, hit, found);
    testRoots(engine::SceneManager::active().roots(), ray, maxDistance, hit, found);
    return found;
}

glm::vec2 pointerPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::getTouch(0).position;
    return engine::Input::mousePosition();
}

} // namespace game
