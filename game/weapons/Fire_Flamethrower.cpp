/*
 * Switches a flame emitter and its firing sound on and off together through the turret_fire
 * helpers. onCreate fetches only the audio source, while the emitter and both clips are exposed as
 * fields.
 */
#include "game/weapons/Fire_Flamethrower.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "game/weapons/TurretFire.h"

namespace game {

namespace tf = turret_fire;

void Fire_Flamethrower::onCreate() { audio = sceneObject().getComponent<engine::AudioSource>(); }

void Fire_Flamethrower::shootFire() {
    tf::startLoop(audio, FiringSound, hasSound, "Fire_Flamethrower");
    tf::flames(flames, true);
}

void Fire_Flamethrower::stopShootingFire() {
    // The wind-down clip goes here and the firing clip to startLoop, and both calls are given the
    // same hasSound switch.
    tf::stopLoop(audio, stopfiringSound, hasSound, "Fire_Flamethrower");
    tf::flames(flames, false);
}

void Fire_Flamethrower::fields(engine::FieldVisitor& v) {
    FIELD(v, FiringSound);
    FIELD(v, stopfiringSound);
    FIELD(v, audio);
    FIELD(v, hasSound);
    FIELD(v, flames);
}

void Fire_Flamethrower::methods(engine::MethodTable<Fire_Flamethrower>& t) {
    METHOD(t, shootFire);
    METHOD(t, stopShootingFire);
}

} // namespace game
