/*
 * Turns a helicopter from path flight to fighting on the spot. onReady() ties pathCompleted() to
 * the mover's endReached event; that method changes the Enemy's settings at once and leaves the
 * mover's removal to a delayed stopPathMover().
 */
#include "game/enemies/Helicopter.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/path/PathMover.h"
#include "game/core/LogOnce.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyLinks.h"

namespace game {

void Helicopter::onReady() {
    if (auto* mover = sceneObject().getComponent<engine::PathMover>())
        mover->endReached.subscribe(this, [this] { pathCompleted(); });
    else logOnce("Helicopter: " + sceneObject().path() + " has no path mover");
}

void Helicopter::pathCompleted() {
    engine::Log::debug("Helicopter: " + sceneObject().path() + " reached the end of its path");
    // The delay keeps the mover from being destroyed inside its own endReached callback. The
    // string has to match the method's name.
    if (sceneObject().getComponent<engine::PathMover>()) callLater("stopPathMover", stopDelay);
    Enemy* enemy = sceneObject().getComponent<Enemy>();
    if (!enemy) {
        logOnce("Helicopter: " + sceneObject().path() + " has no Enemy");
        return;
    }
    enemy->shootingNotAllowed = false;
    // From now on the whole helicopter turns to face the player.
    enemy->externalGun = nullptr;
}

void Helicopter::stopPathMover() {
    // Looked up again after the delay, so a call without a mover does nothing.
    if (auto* mover = sceneObject().getComponent<engine::PathMover>()) {
        mover->stop();
        engine::destroyComponent(mover);
    }
}

void Helicopter::fields(engine::FieldVisitor& /*v*/) {}

void Helicopter::methods(engine::MethodTable<Helicopter>& t) {
    METHOD(t, pathCompleted);
    METHOD(t, stopPathMover);
}

} // namespace game
