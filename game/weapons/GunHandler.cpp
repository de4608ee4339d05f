/*
 * Launches missiles automatically: until the game is over, each frame asks for a launch, and a
 * routine carries it out after a delay. missileFired links the two: it is set before the wait and
 * cleared after the launch, so only one launch is pending at a time.
 */
#include "game/weapons/GunHandler.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/scene_io/Instantiate.h"
#include "game/core/GameConstants.h"

namespace game {

void GunHandler::onFrame() {
    if (!GameConstants::isGameOver) Shooting();
}

void GunHandler::Shooting() {
    if (canShoot && isLaucherActive && !missileFired) startRoutine(launch());
}

engine::Routine GunHandler::launch() {
    missileFired = true;
    co_await engine::waitSeconds(LaunchedTime);
    if (engine::SceneObject* copy = engine::instantiate(missile)) {
        copy->transform().setPosition(missileLaunchPoint_1->transform().position());
        copy->transform().setRotation(transform().rotation());
    }
    // Cleared even when no copy was made, so a failed launch does not block the next one.
    missileFired = false;
}

void GunHandler::fields(engine::FieldVisitor& v) {
    FIELD(v, missile);
    FIELD(v, missileSound);
    FIELD(v, missileLaunchPoint_1);
    FIELD(v, canShoot);
    FIELD(v, LaunchedTime);
    FIELD(v, isLaucherActive);
    FIELD(v, missileFired);
    FIELD(v, enemyRange);
}

void GunHandler::methods(engine::MethodTable<GunHandler>& t) {
    METHOD(t, Shooting);
    METHOD_AS(t, "canShoot", setCanShoot);
}

} // namespace game
