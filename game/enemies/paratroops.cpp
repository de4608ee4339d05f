/*
 * Handles a paratrooper's landing in two stages. When the mover reports the path's end,
 * pathCompleted() shows the hidden model part and allows shooting; stopDelay later stopPathMover()
 * removes the mover and the parachute.
 */
#include "game/enemies/paratroops.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/path/PathMover.h"
#include "game/core/LogOnce.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyLinks.h"

namespace game {

void paratroops::onReady() {
    if (auto* mover = sceneObject().getComponent<engine::PathMover>())
        mover->endReached.subscribe(this, [this] { pathCompleted(); });
    else logOnce("paratroops: " + sceneObject().path() + " has no path mover");
}

void paratroops::pathCompleted() {
    engine::SceneObject& self = sceneObject();
    engine::Log::debug("paratroops: " + self.path() + " has landed");
    // Once the mover is gone, a repeated call changes nothing.
    if (!self.getComponent<engine::PathMover>()) return;
    callLater("stopPathMover", stopDelay);
    // Relies on the parachute still being child 0, so it has to run before stopPathMover()
    // destroys it and the positions shift.
    if (self.childCount() > 1) self.child(1)->setActive(true);
    else logOnce("paratroops: " + self.path() + " has no model to show on landing");
    if (Enemy* enemy = self.getComponent<Enemy>()) enemy->shootingNotAllowed = false;
    else logOnce("paratroops: " + self.path() + " has no Enemy");
}

void paratroops::stopPathMover() {
    engine::SceneObject& self = sceneObject();
    if (auto* mover = self.getComponent<engine::PathMover>()) {
        mover->stop();
        engine::destroyComponent(mover);
    }
    // Only the parachute goes: a second call must not take the landed model instead.
    engine::SceneObject* chute = self.childCount() > 0 ? self.child(0) : nullptr;
    // The isDestroyed() test keeps a parachute already marked as destroyed from being destroyed
    // twice.
    if (chute && chute->tag == "EnemyParachute" && !chute->isDestroyed()) engine::SceneObject::destroy(chute);
}

void paratroops::fields(engine::FieldVisitor& /*v*/) {}

void paratroops::methods(engine::MethodTable<paratroops>& t) {
    METHOD(t, pathCompleted);
    METHOD(t, stopPathMover);
}

} // namespace game
