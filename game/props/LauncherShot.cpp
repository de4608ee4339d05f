/*
 * Supplies the stages of a launcher's shot and the two ways a mount turns, without keeping any
 * state. A launcher calls begin, flashEnds and smokeEnds in that order and does the waiting
 * itself. An empty reference skips only its own step, so the rest of the shot still runs.
 */
#include "game/props/LauncherShot.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "game/core/LogOnce.h"

#include <string>

namespace game::launcher_shot {

void begin(const engine::Ref<engine::AnimationController>& anim, const engine::Ref<engine::SceneObject>& flash,
           const engine::Ref<engine::AudioSource>& audio, bool hasSound, const char* owner) {
    if (auto* a = anim.get()) a->setTrigger("Fire");
    else logOnce(std::string(owner) + ": no animation controller for the shot");
    if (auto* f = flash.get()) f->setActive(true);
    // Tested before the audio source, so a launcher that is silent by choice logs nothing about a
    // missing one.
    if (!hasSound) return;
    if (auto* s = audio.get()) s->play();
    else logOnce(std::string(owner) + ": no audio source for the shot");
}

void flashEnds(const engine::Ref<engine::SceneObject>& flash, const engine::Ref<engine::ParticleEmitter>& smoke) {
    if (auto* f = flash.get()) f->setActive(false);
    if (auto* s = smoke.get()) s->setEmission(true);
}

void smokeEnds(const engine::Ref<engine::ParticleEmitter>& smoke) {
    if (auto* s = smoke.get()) s->setEmission(false);
}

void turnWithPointer(engine::Transform& mount) {
    if (!engine::Input::getMouseButton(0)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const glm::vec2 pointer = engine::Input::mousePosition();
    const engine::Ray ray = camera->screenPointToRay(glm::vec3(pointer, 0.0f));
    engine::RaycastHit hit;
    // The hit serves only as a gate: which collider it was does not matter, and a miss leaves the
    // mount still.
    if (!engine::Physics::raycast(ray, hit)) return;
    // The axis value is not scaled by frame time: a reading of 0.5 turns the mount by -5 degrees.
    mount.rotate(glm::vec3(0.0f, 1.0f, 0.0f), pointerTurn * engine::Input::getAxis("Mouse X"));
}

void turnTable(engine::Transform& mount) {
    // A frame of 0.02 s turns the mount by 1.2 degrees.
    mount.rotate(glm::vec3(0.0f, 1.0f, 0.0f), turntableRate * engine::Time::frameTime());
}

bool fireKeyDown() { return engine::Input::getKeyDown("f"); }

} // namespace game::launcher_shot
