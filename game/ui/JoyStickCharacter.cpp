/*
 * Drives a character from the stick each frame: horizontal motion and turning first, then the
 * vertical motion kept in moveDirection, then the animation and running sound chosen from the
 * stick's y. A jump only sets the vertical speed and pushes the model's body; the following frames
 * carry it out.
 */
#include "game/ui/JoyStickCharacter.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/weapons/JoyStick.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
/// The way-ahead ray starts this far from the character (world units) and reaches this far.
const glm::vec3 rayShift{-5.0f, 2.0f, 0.0f};
constexpr float rayLength = 6.0f;

// Looked up by name on each call; null when the object or its AudioSource is absent, and callers
// then go without sound.
engine::AudioSource* runningSound() {
    engine::SceneObject* o = engine::SceneObject::find("RunningSound");
    return o ? o->getComponent<engine::AudioSource>() : nullptr;
}
} // namespace

void JoyStickCharacter::onReady() {
    joystick = engine::Ref<JoyStick>(moveJoystickObject->getComponent<JoyStick>());
    character = engine::Ref<engine::CharacterController>(sceneObject().getComponent<engine::CharacterController>());
}

bool JoyStickCharacter::wayAheadClear() const {
    engine::RaycastHit hit;
    // The shift is added in world axes and does not turn with the character; only the ray's
    // direction does.
    if (!engine::Physics::raycast(transform().position() + rayShift, transform().forward(), rayLength, hit)) return true;
    const engine::SceneObject* o = hit.object.get();
    return !o || (o->tag != "Hurdle" && o->tag != "trafficCars");
}

void JoyStickCharacter::onFrame() {
    const glm::vec3 s = joystick->GetPosition();
    const float dt = engine::Time::frameTime();
    // The larger deflection sets the speed and the sign of y the direction: (0.3, -0.8) at speed 5
    // gives 4 units per second backwards. With y at 0 the character moves forward while turning.
    finalSpeed = std::max(std::abs(s.x), std::abs(s.y)) * speed;
    const float way = s.y < 0.0f ? -1.0f : 1.0f;
    character->simpleMove(transform().forward() * (finalSpeed * way));
    // The stick turns the character by its deflection in degrees each frame, not per second.
    transform().rotate(glm::vec3(0, 1, 0), s.x);
    moveDirection.y -= fallAcceleration * dt;
    // move takes a distance, hence the frame time; simpleMove above is given a speed.
    character->move(moveDirection * dt);

    engine::Ref<engine::ClipAnimation> anim(CharacterToMove->getComponent<engine::ClipAnimation>());
    engine::AudioSource* sound = runningSound();
    // False while a jump still rises, which holds back animation changes. At jumpSpeed 1 and a
    // fall of 13 that lasts about 0.08 s.
    const bool falling = moveDirection.y <= 0.0f;
    if (s.y != 0.0f && std::abs(s.y) < runDeflection && falling) {
        anim->crossFade("Walk");
        if (sound && !sound->isPlaying()) sound->play();
    }
    if (std::abs(s.y) >= runDeflection) {
        anim->setSpeed("Run", 1.0f);
        // A blocked way only keeps the Run animation and sound from being started; the character
        // has already been moved above.
        if (falling && wayAheadClear()) {
            anim->crossFade("Run");
            if (sound && !sound->isPlaying()) sound->play();
        }
    } else if (s.y == 0.0f && falling) {
        anim->crossFade("Standby");
        if (sound && sound->isPlaying()) sound->stop();
    }
}

void JoyStickCharacter::JumbButton_OnClick(engine::Ref<engine::SceneObject> /*sender*/) {
    if (!joystick->joystickEnabled) return;
    // Replaces the fall speed instead of adding to it, so a jump starts equally fast from any
    // fall.
    moveDirection.y = jumpSpeed;
    engine::Ref<engine::RigidBody> body(CharacterToMove->getComponent<engine::RigidBody>());
    body->addForce(glm::vec3(0.0f, jumpForce, 0.0f));
}

void JoyStickCharacter::fields(engine::FieldVisitor& v) {
    FIELD(v, moveJoystickObject);
    FIELD(v, CharacterToMove);
    FIELD(v, speed);
    FIELD(v, finalSpeed);
    FIELD(v, jumpSpeed);
    FIELD(v, moveDirection);
    FIELD(v, radius);
    FIELD(v, joystick);
    FIELD(v, character);
}

void JoyStickCharacter::methods(engine::MethodTable<JoyStickCharacter>& t) {
    METHOD(t, JumbButton_OnClick);
    METHOD(t, wayAheadClear);
}

} // namespace game
