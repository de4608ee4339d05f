#pragma once
// The few world services the weapons need from the engine: ray casts (the shot ray, the crosshair test,
// the stick's and lever's touch tests) and copies of templates and live objects (cartridges, muzzle
// flashes, missiles). Kept in one place so that each gun, stick or effect component stays free of them;
// while a service is not part of the engine build, its calls report a miss (one log line).
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine {
class Camera;
class FieldVisitor;
class SceneObject;
class Template;
} // namespace engine

namespace game::weapon_world {

/// What a ray met first.
struct ShotHit {
    engine::Ref<engine::SceneObject> object;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f; // world units from the ray's origin
};

/// Closest non-trigger collider on the default ray layers along `direction`, within `length` units.
bool castRay(glm::vec3 origin, glm::vec3 direction, float length, ShotHit& hit);
/// Closest collider along the ray from `camera` through a screen point (pixels, origin bottom left).
bool castFromCamera(const engine::Camera& camera, glm::vec2 screenPoint, ShotHit& hit);

/// A copy of a template under `parent` (or at the root); null when it cannot be made (logged).
engine::SceneObject* cloneTemplate(const engine::Ref<engine::Template>& source, engine::SceneObject* parent);
/// A copy of a live object, keeping its world pose; null when it cannot be made (logged).
engine::SceneObject* cloneObject(engine::SceneObject& source, engine::SceneObject* parent);

/// Registers a template field by name (templates are read from files once the scene reader has them).
void templateField(engine::FieldVisitor& v, const char* name, engine::Ref<engine::Template>& field);

/// One debug line per distinct text: a guarded call whose component is missing logs once, not per frame.
void logOnce(const std::string& text);

} // namespace game::weapon_world
