/*
 * Moves an on-screen stick with a finger or the mouse and reports how far it is from rest. A press
 * fixes a drag plane and the grip offset, a drag projects the pointer onto that plane and limits
 * the result, and a release puts the stick back. A drag uses what the press stored, so the press
 * must come first. Aiming code reads the outcome through GetPosition.
 */
#include "game/weapons/JoyStick.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace game {

void JoyStick::onReady() {
    oldPosition = transform().position();
    if (auto* o = cameraObject.get()) _camera = o->getComponent<engine::Camera>();
}

// With a radius of 3, a displacement of 1.5 reads as 0.75. radius must not be zero.
glm::vec3 JoyStick::GetPosition() { return (transform().position() - oldPosition) / radius * outputScale; }

bool JoyStick::onPlane(glm::vec2 point, glm::vec3& out) const {
    const engine::Ray ray = _camera->screenPointToRay(glm::vec3(point, 0.0f));
    const float facing = glm::dot(ray.direction, planeNormal);
    // A ray nearly parallel to the plane would make the division below blow up.
    if (std::abs(facing) < 1e-6f) return false;
    const float distance = glm::dot(planePoint - ray.origin, planeNormal) / facing;
    out = ray.pointAt(distance);
    return true;
}

bool JoyStick::touchesStick(glm::vec2 point) const {
    engine::RaycastHit hit;
    const engine::Camera& camera = *_camera;
    if (!engine::Physics::raycast(camera.screenPointToRay(glm::vec3(point, 0.0f)), hit, camera.farClip)) return false;
    // The ray may meet a collider on a child of the stick, so the ancestors of the hit object are
    // searched too.
    for (engine::SceneObject* o = hit.object.get(); o; o = o->parent())
        if (o == &sceneObject()) return true;
    return false;
}

void JoyStick::OnMouseDownEvent(glm::vec2 point) {
    planeNormal = _camera->transform().forward();
    planePoint = transform().position();
    glm::vec3 onDrag;
    if (onPlane(point, onDrag)) v3Offset = transform().position() - onDrag;
}

void JoyStick::OnMouseDragEvent(glm::vec2 point) {
    glm::vec3 onDrag;
    if (!onPlane(point, onDrag)) return;
    // The grip offset keeps the stick from jumping to centre itself under a finger that took it
    // off centre.
    glm::vec3 offset = onDrag + v3Offset - oldPosition;
    const float length = glm::length(offset);
    // Shortens the offset but keeps its direction: a length of 6 with a radius of 3 is scaled by
    // 0.5.
    if (length > radius) offset *= radius / length;
    engine::Transform& t = transform();
    t.setPosition(oldPosition + offset);
    glm::vec3 local = t.localPosition();
    // The axis limits act on local coordinates. With both flags set or neither, the stick moves
    // freely in local x and y.
    if (isVertical && !isHorizontal) local = {0.0f, local.y, 0.0f};
    else if (isHorizontal && !isVertical) local = {local.x, 0.0f, 0.0f};
    else local.z = 0.0f;
    t.setLocalPosition(local);
}

void JoyStick::OnMouseUpEvent(glm::vec2 /*point*/) { transform().setPosition(oldPosition); }

void JoyStick::onFrame() {
    if (!joystickEnabled) return;
    if (engine::Input::isMobilePlatform()) {
        for (const engine::Touch& touch : engine::Input::touches()) {
            // Only the finger that landed on the stick may drag or release it; the test against
            // zero keeps the idle value -1 from matching.
            const bool mine = static_cast<int>(fingerId) == touch.fingerId && fingerId >= 0.0f;
            switch (touch.phase) {
            case engine::TouchPhase::Began:
                if (touchesStick(touch.position)) {
                    fingerId = static_cast<float>(touch.fingerId);
                    OnMouseDownEvent(touch.position);
                }
                break;
            case engine::TouchPhase::Moved:
                if (mine) OnMouseDragEvent(touch.position);
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Cancelled:
                if (mine) {
                    OnMouseUpEvent(touch.position);
                    fingerId = -1.0f;
                }
                break;
            case engine::TouchPhase::Stationary: break;
            }
        }
        return;
    }
    const glm::vec2 mouse = engine::Input::mousePosition();
    // The press is handled before the drag because both can hold in one frame, and the drag needs
    // the plane and offset of this press.
    if (engine::Input::getMouseButtonDown(0)) OnMouseDownEvent(mouse);
    if (engine::Input::getMouseButton(0)) OnMouseDragEvent(mouse);
    if (engine::Input::getMouseButtonUp(0)) OnMouseUpEvent(mouse);
}

void JoyStick::fields(engine::FieldVisitor& v) {
    FIELD(v, oldPosition);
    FIELD(v, cameraObject);
    FIELD(v, _camera);
    FIELD(v, dist);
    FIELD(v, v3Offset);
    FIELD(v, radius);
    FIELD(v, distanceOffset);
    FIELD(v, fingerId);
    FIELD(v, isVertical);
    FIELD(v, isHorizontal);
    FIELD(v, btnIndex);
    FIELD(v, joystickEnabled);
}

void JoyStick::methods(engine::MethodTable<JoyStick>& t) {
    METHOD(t, GetPosition);
    METHOD(t, OnMouseDownEvent);
    METHOD(t, OnMouseDragEvent);
    METHOD(t, OnMouseUpEvent);
}

} // namespace game
