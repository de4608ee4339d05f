/*
 * Fires flash-and-smoke shots while the grenade is selected. The automatic first fire, its delayed
 * second shot, the key and outside callers all go through FireGrenade, which checks the selection
 * itself. didFire links the paths: once any shot has begun, the automatic pair no longer starts.
 */
#include "game/props/GrenadeLauncher.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/render/ParticleEmitter.h"
#include "game/props/LauncherShot.h"
#include "game/weapons/WeaponsController.h"

namespace game {

engine::Ref<GrenadeLauncher> GrenadeLauncher::instance;

namespace {
bool selected() { return WeaponsController::flag(&WeaponsController::atGrenade); }
} // namespace

void GrenadeLauncher::onCreate() {
    engine::publishInstance(instance, this);
    anim = sceneObject().getComponent<engine::AnimationController>();
    audioSource = sceneObject().getComponent<engine::AudioSource>();
}

void GrenadeLauncher::onFrame() {
    if (!selected()) return;
    // Stays armed until the first frame with the grenade selected, unless an outside FireGrenade
    // call has set didFire by then.
    if (!didFire) {
        didFire = true;
        FireGrenade();
        // The name matches the entry in methods(). The delayed call checks the selection again, so
        // deselecting within that second drops the second shot.
        callLater("FireGrenade", secondShotDelay);
    }
    if (launcher_shot::fireKeyDown()) FireGrenade();
}

void GrenadeLauncher::FireGrenade() {
    // Returns before didFire is set, so a call made while deselected does not use up the automatic
    // first fire.
    if (!selected()) return;
    launcher_shot::begin(anim, grenadeFlash, audioSource, hasSound, "GrenadeLauncher");
    didFire = true;
    startRoutine(shot());
}

engine::Routine GrenadeLauncher::shot() {
    co_await engine::waitSeconds(launcher_shot::flashSeconds);
    launcher_shot::flashEnds(grenadeFlash, grenadeSmoke);
    co_await engine::waitSeconds(launcher_shot::smokeSeconds);
    launcher_shot::smokeEnds(grenadeSmoke);
}

void GrenadeLauncher::fields(engine::FieldVisitor& v) {
    FIELD(v, anim);
    FIELD(v, audioSource);
    FIELD(v, grenadeSmoke);
    FIELD(v, grenadeFlash);
    FIELD(v, hasSound);
    FIELD(v, didFire);
}

void GrenadeLauncher::methods(engine::MethodTable<GrenadeLauncher>& t) { METHOD(t, FireGrenade); }

} // namespace game
