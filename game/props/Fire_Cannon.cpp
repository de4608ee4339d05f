/*
 * Plays a flash-and-smoke shot for each FireCannon call: the shared launcher_shot steps begin it
 * at once, and a routine ends the flash and later the smoke. No selection check or cooldown holds
 * a call back.
 */
#include "game/props/Fire_Cannon.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "game/props/LauncherShot.h"

namespace game {

void Fire_Cannon::onCreate() {
    anim = sceneObject().getComponent<engine::AnimationController>();
    audioSource = sceneObject().getComponent<engine::AudioSource>();
}

void Fire_Cannon::FireCannon() {
    launcher_shot::begin(anim, cannonFlash, audioSource, hasSound, "Fire_Cannon");
    startRoutine(shot());
}

// Counted from the call, the flash gives way to smoke at 0.2 s and the smoke stops at 1.2 s.
engine::Routine Fire_Cannon::shot() {
    co_await engine::waitSeconds(launcher_shot::flashSeconds);
    launcher_shot::flashEnds(cannonFlash, grenadeSmoke);
    co_await engine::waitSeconds(launcher_shot::smokeSeconds);
    launcher_shot::smokeEnds(grenadeSmoke);
}

void Fire_Cannon::fields(engine::FieldVisitor& v) {
    FIELD(v, anim);
    FIELD(v, audioSource);
    FIELD(v, grenadeSmoke);
    FIELD(v, cannonFlash);
    FIELD(v, hasSound);
}

void Fire_Cannon::methods(engine::MethodTable<Fire_Cannon>& t) { METHOD(t, FireCannon); }

} // namespace game
