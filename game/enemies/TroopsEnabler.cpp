/*
 * Releases a list of paratroopers one after another once the train's engine enters the trigger.
 * onTriggerBegin() starts the first run of startTroopers(), and each run releases one and starts
 * the next, with currentIndex carrying the position between runs.
 */
#include "game/enemies/TroopsEnabler.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/path/PathMover.h"
#include "engine/physics/Collider.h"
#include "game/core/LogOnce.h"
#include "game/enemies/EnemyLinks.h"

namespace game {

// Overwrites values set earlier for both fields.
void TroopsEnabler::onReady() {
    delayTime = 1.0f;
    currentIndex = 0;
}

void TroopsEnabler::onTriggerBegin(engine::Collider& other) {
    if (other.sceneObject().name != "Engine" || troops.empty()) return;
    // The first paratrooper's parent is its level group: only the current level's group is on.
    engine::SceneObject* first = engine::at(troops, 0).get();
    // An empty first entry or one without a parent counts as a group that is off.
    engine::SceneObject* group = first ? first->parent() : nullptr;
    if (!group || !group->activeSelf()) return;
    startRoutine("startTroopers");
}

engine::Routine TroopsEnabler::startTroopers() {
    co_await engine::waitSeconds(delayTime);
    // Ends the chain: with three troops the fourth run stops here.
    if (currentIndex >= static_cast<int>(troops.size())) co_return;
    engine::SceneObject& trooper = *engine::at(troops, currentIndex);
    trooper.setActive(true);
    // Advanced before the restart below, so the next run takes the next paratrooper.
    ++currentIndex;
    if (auto* mover = trooper.getComponent<engine::PathMover>()) mover->startMove();
    else logOnce("TroopsEnabler: " + trooper.path() + " has no path mover");
    startRoutine("startTroopers");
}

void TroopsEnabler::fields(engine::FieldVisitor& v) {
    FIELD(v, troops);
    FIELD(v, troopersStartFallingDown);
    FIELD(v, delayTime);
    FIELD(v, currentIndex);
}

void TroopsEnabler::methods(engine::MethodTable<TroopsEnabler>& t) { ROUTINE(t, startTroopers); }

} // namespace game
