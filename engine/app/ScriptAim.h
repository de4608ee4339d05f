#pragma once
// Where `tap "Path"` lands: the centre of a UI element's rect, or the object's position projected
// through the enabled camera that draws last among those that see its layer (or the one named with
// `via "CameraPath"`). Screen points are top-left pixels, as scripts write them.
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

/// Nullopt with `error` set when the object or camera is missing or inactive, or the point is off screen.
std::optional<glm::vec2> scriptAimPoint(const std::string& path, const std::string& camera, std::string& error);

} // namespace engine
