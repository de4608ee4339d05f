/*
 * Carries out the steps that turret components combine into their firing effects, keeping no state
 * of its own: sources, controllers, clips and flags come in from the caller. References are
 * resolved with get() on every call; an unset controller or emitter is passed over silently, while
 * an unset audio source is logged. The sound steps return before that lookup when hasSound is
 * false, so a silent turret logs nothing.
 */
#include "game/weapons/TurretFire.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleEmitter.h"
#include "game/core/LogOnce.h"
#include "game/props/LauncherShot.h"

#include <string>

namespace game::turret_fire {

namespace {
engine::AudioSource* source(const engine::Ref<engine::AudioSource>& audio, const char* owner) {
    engine::AudioSource* s = audio.get();
    if (!s) logOnce(std::string(owner) + ": no audio source, firing sound skipped");
    return s;
}
} // namespace

void setFiring(std::initializer_list<const Controller*> controllers, bool on) {
    for (const Controller* c : controllers) setBool(*c, kFiring, on);
}

void setBool(const Controller& controller, const char* name, bool on) {
    if (auto* a = controller.get()) a->setBool(name, on);
}

void trigger(const Controller& controller, const char* name) {
    if (auto* a = controller.get()) a->setTrigger(name);
}

void startLoop(const engine::Ref<engine::AudioSource>& audio, const engine::Ref<engine::AudioClipAsset>& clip,
               bool hasSound, const char* owner) {
    if (!hasSound) return;
    engine::AudioSource* s = source(audio, owner);
    if (!s) return;
    s->clip = clip;
    s->loop = true;
    s->play();
}

// The source is stopped before its clip is swapped, and loop is cleared before play; left on from
// startLoop, it would repeat the wind-down without end.
void stopLoop(const engine::Ref<engine::AudioSource>& audio, const engine::Ref<engine::AudioClipAsset>& windDown,
              bool hasSound, const char* owner) {
    if (!hasSound) return;
    engine::AudioSource* s = source(audio, owner);
    if (!s) return;
    s->stop();
    s->loop = false;
    s->clip = windDown;
    s->play();
}

void playClip(const engine::Ref<engine::AudioSource>& audio, const engine::Ref<engine::AudioClipAsset>& clip,
              bool hasSound, const char* owner) {
    if (!hasSound) return;
    engine::AudioSource* s = source(audio, owner);
    if (!s) return;
    s->clip = clip;
    s->play();
}

void flames(const engine::Ref<engine::ParticleEmitter>& emitter, bool on) {
    if (auto* e = emitter.get()) e->setEmission(on);
}

// Clears the caller's flag through the reference, so selecting the turret again does not resume
// the turn. At 60 degrees per second, a frame of 0.02 seconds turns the model by 1.2 degrees.
void idleTurn(engine::Transform& model, bool& rotating, bool selected) {
    if (!selected) rotating = false;
    if (rotating) model.rotate(glm::vec3(0.0f, 1.0f, 0.0f), idleTurnRate * engine::Time::frameTime());
}

void mouseSteer(engine::Transform& model, bool selected) {
    if (selected) launcher_shot::turnWithPointer(model);
}

// The press is tested first, so a frame that reports both gives Pressed.
FireKey fireKey() {
    if (engine::Input::getKeyDown("f")) return FireKey::Pressed;
    if (engine::Input::getKeyUp("f")) return FireKey::Released;
    return FireKey::None;
}

} // namespace game::turret_fire
