#pragma once
#include "engine/core/Component.h"

namespace engine {
class Camera;
class FieldVisitor;
} // namespace engine

namespace game {

/// An idle sway of the main camera while the scope view object carrying it is active. The offsets add
/// up from frame to frame, so the scene's dividers must be small (1/4800 drifts gently).
class Scope : public engine::Component {
public:
    /// The main camera, taken at start.
    engine::Ref<engine::Camera> camera;
    /// This frame's sway offsets, degrees.
    float idleX = 0.0f;
    float idleY = 0.0f;
    /// Angular speed of the sway, radians per second of game time.
    float swayDelayX = 3.25f;
    float swayDelayY = 3.25f;
    /// Factors applied to the sway.
    float xDivider = 4800.0f;
    float yDivider = 4800.0f;

    void onReady() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
};

} // namespace game
