#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// Lifts its camera for a short while when the player is hit. Lives on the camera itself, so a shake
/// outlasts the projectile that started it. The rest pose is kept relative to the camera's parent, so a
/// camera riding the train follows the train while lifted and lands exactly back on its seat.
class CameraShake : public engine::Component {
public:
    /// Seconds of game time a shake lasts.
    float duration = 0.5f;
    /// World units the camera is raised along the world's vertical while shaking.
    float lift = 2.0f;
    /// Seconds of game time into the current shake.
    float elapsed = 0.0f;
    bool isShaking = false;

    /// Starts a shake, or restarts a running one for its full length (the rest pose is kept).
    void shake(float seconds, float height);

    void onFrame() override;
    void onDisabled() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<CameraShake>& t);

private:
    void restore();
    /// Local position of the camera when no shake runs.
    glm::vec3 restPosition_{0.0f};
};

} // namespace game
