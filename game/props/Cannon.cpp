/*
 * Fires and turns the cannon while WeaponsController's atCannon flag is set. FireGrenade begins
 * the effects and starts the shot routine, which ends the flash, then the smoke, and finally sets
 * rotating. onFrame reads that flag to turn the table, so the turning begins only after a shot has
 * run its course.
 */
#include "game/props/Cannon.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/render/ParticleEmitter.h"
#include "game/props/LauncherShot.h"
#include "game/weapons/WeaponsController.h"

namespace game {

engine::Ref<Cannon> Cannon::instance;

namespace {
bool selected() { return WeaponsController::flag(&WeaponsController::atCannon); }
} // namespace

void Cannon::onCreate() {
    engine::publishInstance(instance, this);
    anim = sceneObject().getComponent<engine::AnimationController>();
    audioSource = sceneObject().getComponent<engine::AudioSource>();
}

void Cannon::onFrame() {
    const bool on = selected();
    if (on) {
        // The first selected frame fires without a key press. didFire is not cleared in this
        // class, so later shots need the key.
        if (!didFire) FireGrenade();
        if (launcher_shot::fireKeyDown()) FireGrenade();
        launcher_shot::turnWithPointer(transform());
    }
    if (rotating) {
        launcher_shot::turnTable(transform());
        // Deselecting stops the turning after this frame's step, and it resumes only when another
        // shot finishes.
        if (!on) rotating = false;
    }
}

void Cannon::FireGrenade() {
    // FireGrenade can also be called through the method table, so it checks the selection itself.
    if (!selected()) return;
    launcher_shot::begin(anim, cannonFlash, audioSource, hasSound, "Cannon");
    didFire = true;
    startRoutine(shot());
}

engine::Routine Cannon::shot() {
    co_await engine::waitSeconds(launcher_shot::flashSeconds);
    launcher_shot::flashEnds(cannonFlash, grenadeSmoke);
    co_await engine::waitSeconds(launcher_shot::smokeSeconds);
    launcher_shot::smokeEnds(grenadeSmoke);
    rotating = true;
}

void Cannon::fields(engine::FieldVisitor& v) {
    FIELD(v, anim);
    FIELD(v, audioSource);
    FIELD(v, grenadeSmoke);
    FIELD(v, cannonFlash);
    FIELD(v, hasSound);
    FIELD(v, didFire);
    FIELD(v, rotating);
}

void Cannon::methods(engine::MethodTable<Cannon>& t) { METHOD(t, FireGrenade); }

} // namespace game
