#pragma once
// Clones of templates and of live objects. References that point inside the clone are remapped to the
// clone; references outside stay. The clone's components start like any new object's: when it is
// active, onCreate and onEnabled at once, onReady before the next frame step.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene_io/Template.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// Keeps the template root's pose from the file, relative to `parent`. Null (logged) on failure.
SceneObject* instantiate(const Ref<Template>& source, SceneObject* parent = nullptr);
/// Places the clone's root at a world position and rotation.
SceneObject* instantiate(const Ref<Template>& source, glm::vec3 position, glm::quat rotation,
                         SceneObject* parent = nullptr);

/// Deep clone of a live object and its children; the clone keeps the original's world pose.
SceneObject* instantiate(SceneObject& original, SceneObject* parent = nullptr);
SceneObject* instantiate(SceneObject& original, glm::vec3 position, glm::quat rotation,
                         SceneObject* parent = nullptr);

} // namespace engine
