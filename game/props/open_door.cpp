/*
 * Eases a door toward its open or closed yaw every frame. The trigger callbacks keep enter up to
 * date, and onFrame lets the key flip open only while enter is set.
 */
#include "game/props/open_door.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {
bool isPlayer(engine::Collider& other) { return other.sceneObject().tag == "Player"; }
} // namespace

void open_door::onTriggerBegin(engine::Collider& other) {
    // Other colliders are ignored, so an object passing through neither enables the key nor
    // disables it for the player.
    if (isPlayer(other)) enter = true;
}

void open_door::onTriggerEnd(engine::Collider& other) {
    if (isPlayer(other)) enter = false;
}

void open_door::onFrame() {
    const glm::quat q = transform().localRotation();
    const float yaw = open ? DoorOpenAngle : DoorCloseAngle;
    // Only the yaw turns: the door keeps its own pitch and roll (degrees), so a tilted door stays tilted.
    const glm::vec3 own = engine::quatToEuler(q);
    const glm::quat target = engine::eulerToQuat(glm::vec3(own.x, yaw, own.z));
    // Covers a share of the remaining turn, so the door slows as it arrives: with smooth 2 and a
    // 0.02 s frame, 4 percent, or 3.6 of 90 degrees.
    transform().setLocalRotation(glm::slerp(q, target, engine::Time::frameTime() * smooth));
    // Read after the turn, so a key press changes the target from the next frame on.
    if (enter && engine::Input::getKeyDown(defined_key)) open = !open;
}

void open_door::fields(engine::FieldVisitor& v) {
    FIELD(v, smooth);
    FIELD(v, DoorOpenAngle);
    FIELD(v, DoorCloseAngle);
    FIELD(v, open);
    FIELD(v, enter);
    FIELD(v, defined_key);
}

} // namespace game
