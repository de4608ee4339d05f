/*
 * A shake is a steady lift, not a jitter: shake records the rest position and timing, onFrame
 * holds the camera up, and restore puts it back when time runs out or the component is disabled.
 */
#include "game/weapons/CameraShake.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void CameraShake::shake(float seconds, float height) {
    // A running shake keeps the pose it took at its start: the camera is lifted now.
    if (!isShaking) restPosition_ = transform().localPosition();
    duration = seconds;
    lift = height;
    elapsed = 0.0f;
    isShaking = true;
}

void CameraShake::onFrame() {
    if (!isShaking) return;
    elapsed += engine::Time::frameTime();
    if (elapsed >= duration) {
        restore();
        return;
    }
    engine::Transform& t = transform();
    // Going back to the rest position first keeps the lift from adding up: with a lift of 2 the
    // camera stays 2 units up, not 4 after two frames.
    t.setLocalPosition(restPosition_);
    t.setPosition(t.position() + glm::vec3(0.0f, lift, 0.0f));
}

void CameraShake::onDisabled() { restore(); }

void CameraShake::restore() {
    if (!isShaking) return;
    isShaking = false;
    transform().setLocalPosition(restPosition_);
}

void CameraShake::fields(engine::FieldVisitor& v) {
    FIELD(v, duration);
    FIELD(v, lift);
    FIELD(v, elapsed);
    FIELD(v, isShaking);
}

void CameraShake::methods(engine::MethodTable<CameraShake>& t) { METHOD(t, shake); }

} // namespace game
