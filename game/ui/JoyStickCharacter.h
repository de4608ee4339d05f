#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {
class CharacterController;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class JoyStick;

/// Walks and runs a character with the on-screen stick, with gravity, a jump, and walk, run and stand
/// animations. Layout: a CharacterController on its own object; the model with its ClipAnimation and
/// RigidBody on `CharacterToMove`; an AudioSource on the object named "RunningSound".
class JoyStickCharacter : public engine::Component {
public:
    /// Carries the stick.
    engine::Ref<engine::SceneObject> moveJoystickObject;
    /// The character model.
    engine::Ref<engine::SceneObject> CharacterToMove;
    /// Top walking speed, units per second.
    float speed = 5.0f;
    /// This frame's speed, units per second.
    float finalSpeed = 0.0f;
    /// Upward speed given by a jump, units per second.
    float jumpSpeed = 1.0f;
    /// Vertical motion, units per second (only y changes).
    glm::vec3 moveDirection{0.0f};
    /// Scene tuning value.
    float radius = 5.0f;
    /// Found before the first frame.
    engine::Ref<JoyStick> joystick;
    engine::Ref<engine::CharacterController> character;

    /// Downward acceleration of the jump and fall, units per second squared.
    static constexpr float fallAcceleration = 13.0f;
    /// Upward push given to the model's rigid body by a jump, force units.
    static constexpr float jumpForce = 5000.0f;
    /// Stick deflection from which the character runs.
    static constexpr float runDeflection = 0.4f;

    void JumbButton_OnClick(engine::Ref<engine::SceneObject> sender);
    /// Whether nothing tagged "Hurdle" or "trafficCars" stands within the way-ahead ray.
    bool wayAheadClear() const;

    void onReady() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<JoyStickCharacter>& t);
};

} // namespace game
