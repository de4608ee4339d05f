#pragma once
// The step shared by the chase cameras: swing behind the vehicle tagged "Truck" with damped turning,
// keep a damped height above it at a fixed distance, and look at it.
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace game {

struct ChaseSettings {
    /// Horizontal distance behind the vehicle, world units.
    float distance = 6.0f;
    /// Height above the vehicle's position, world units.
    float height = 1.5f;
    /// Height blend rate, per second.
    float heightDamping = 2.0f;
    /// Heading blend rate, per second.
    float rotationDamping = 3.0f;
    /// Added to the camera's own height before blending, world units.
    float heightBias = 0.0f;
};

/// Angle from `from` towards `to` the shorter way round, by fraction `t` (degrees).
float lerpAngleDegrees(float from, float to, float t);

/// Finds the vehicle, stores it in `found` and moves `camera` for this frame; nothing moves without one.
void chaseVehicle(engine::Transform& camera, const ChaseSettings& s, engine::Ref<engine::SceneObject>& found);

} // namespace game
