/*
 * Turns and flies a camera from pointer and axis input. Each frame handles the turn before the
 * movement, so a step already follows the new view direction. Pitch is carried from frame to frame
 * in rotY_, while heading is read back from the transform.
 */
#include "game/driving/FreeflightCamera.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

namespace game {

namespace {
/// Largest pitch either way, degrees; short of 90 so the view never flips over the pole.
constexpr float kMaxPitch = 89.5f;
/// Secondary pointer button.
constexpr int kTurnButton = 1;
} // namespace

void FreeflightCamera::onReady() {
    // The body is optional. OR-ing the flag in keeps constraints that were already set.
    if (auto* body = sceneObject().getComponent<engine::RigidBody>()) body->constraints |= engine::kFreezeRotation;
}

void FreeflightCamera::onFrame() {
    engine::Transform& t = transform();
    if (engine::Input::getMouseButton(kTurnButton)) {
        const float heading = t.localEulerAngles().y + engine::Input::getAxis("Mouse X") * mouseSensitivityX;
        // Clamping the stored sum means excess pointer travel is not saved up: 88 plus an axis
        // value of 0.5 times 5 gives 90.5 and is held at 89.5.
        rotY_ = std::clamp(rotY_ + engine::Input::getAxis("Mouse Y") * mouseSensitivityY, -kMaxPitch, kMaxPitch);
        t.setLocalEulerAngles(glm::vec3(-rotY_, heading, 0.0f));
    }

    const float vertical = engine::Input::getAxis("Vertical");
    const float horizontal = engine::Input::getAxis("Horizontal");
    const float speed = engine::Input::getKey(engine::Key::LeftShift) ? speedFast : speedNormal;
    const float dt = engine::Time::frameTime();
    // Rotating the step by the camera's own rotation makes it follow the view, pitch included. At
    // speed 10 and a 0.02 s frame, full deflection moves 0.2 units.
    if (vertical != 0.0f)
        t.setLocalPosition(t.localPosition() + t.localRotation() * glm::vec3(0, 0, vertical * speed * dt));
    if (horizontal != 0.0f)
        t.setLocalPosition(t.localPosition() + t.localRotation() * glm::vec3(horizontal * speed * dt, 0, 0));
}

void FreeflightCamera::fields(engine::FieldVisitor& v) {
    FIELD(v, speedNormal);
    FIELD(v, speedFast);
    FIELD(v, mouseSensitivityX);
    FIELD(v, mouseSensitivityY);
    FIELD_AS(v, "rotY", rotY_);
}

void FreeflightCamera::methods(engine::MethodTable<FreeflightCamera>&) {}

} // namespace game
