#pragma once
// Taps on the screens' 3D buttons and cards: a ray from a camera through a screen point, and the
// nearest tap target it meets. A tap target is an object, active in the scene, that draws a sprite;
// the sprite's rectangle (in the object's own plane, scale included) is its hit area. Objects on the
// "NoRays" layer (2) are skipped, as for every ray cast.
#include "engine/core/Ref.h"
#include "engine/core/TypeDesc.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class SceneObject;
} // namespace engine

namespace game {

/// A ray through a screen point, in world space. `direction` has unit length.
struct TapRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    void fields(engine::FieldVisitor& v);
};

/// What a tap ray met: the object, the world point and its distance along the ray.
struct TapHit {
    engine::Ref<engine::SceneObject> object;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    void fields(engine::FieldVisitor& v);
};

/// The ray from `camera` through `screenPoint` (pixels, origin bottom-left).
TapRay screenRay(const engine::Camera& camera, glm::vec2 screenPoint);

/// The nearest tap target within `maxDistance` world units along `ray`; false when there is none (the
/// hit is then cleared).
bool raycastTapTargets(const TapRay& ray, float maxDistance, TapHit& hit);

/// Where a tap is read this frame: the first touch, else the pointer (pixels, origin bottom-left).
glm::vec2 pointerPosition();

} // namespace game
