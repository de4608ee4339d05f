/*
 * Fires on demand: FireGrenade starts the trigger, flash and optional sound through launcher_shot,
 * then leaves the timed endings to its own routine. Each call starts a new routine, so nothing
 * here remembers earlier shots.
 */
#include "game/props/Fire_GrenadeLauncher.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "game/props/LauncherShot.h"

namespace game {

void Fire_GrenadeLauncher::onCreate() {
    anim = sceneObject().getComponent<engine::AnimationController>();
    audioSource = sceneObject().getComponent<engine::AudioSource>();
}

void Fire_GrenadeLauncher::FireGrenade() {
    // Runs outside the routine, so the shot's start does not depend on any wait; the last argument
    // only labels log messages about a missing part.
    launcher_shot::begin(anim, grenadeFlash, audioSource, hasSound, "Fire_GrenadeLauncher");
    startRoutine(shot());
}

engine::Routine Fire_GrenadeLauncher::shot() {
    co_await engine::waitSeconds(launcher_shot::flashSeconds);
    launcher_shot::flashEnds(grenadeFlash, grenadeSmoke);
    co_await engine::waitSeconds(launcher_shot::smokeSeconds);
    launcher_shot::smokeEnds(grenadeSmoke);
}

void Fire_GrenadeLauncher::fields(engine::FieldVisitor& v) {
    FIELD(v, anim);
    FIELD(v, audioSource);
    FIELD(v, grenadeSmoke);
    FIELD(v, grenadeFlash);
    FIELD(v, hasSound);
}

void Fire_GrenadeLauncher::methods(engine::MethodTable<Fire_GrenadeLauncher>& t) { METHOD(t, FireGrenade); }

} // namespace game
