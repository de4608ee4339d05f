/*
 * Points an arrow at the current entry of a checkpoint ring built from the children of
 * targetObjects. onReady() builds the ring, onTriggerBegin() advances WPindexPointer, and
 * onFrame() turns that index into a direction.
 */
#include "game/practice/ArrowScript.h"

#include "engine/core/Errors.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace game {

void ArrowScript::loadTargets() {
    engine::SceneObject& parent = *targetObjects;
    // Makes a repeated call rebuild the ring instead of appending to it.
    waypoints.clear();
    // With fewer than ten checkpoints the ring is just the ones there are.
    for (int i = 0; i < std::min(ringSize, parent.childCount()); ++i) waypoints.push_back(parent.child(i));
}

void ArrowScript::onReady() {
    WPindexPointer = 0;
    loadTargets();
}

void ArrowScript::onFrame() {
    // An empty ring has no entry 0 to read.
    if (waypoints.empty()) return;
    waypoint = engine::at(waypoints, WPindexPointer);
    if (engine::SceneObject* checkpoint = waypoint.get()) transform().lookAt(checkpoint->transform().position());
}

void ArrowScript::onTriggerBegin(engine::Collider& other) {
    engine::SceneObject& touched = other.sceneObject();
    if (touched.tag != "Target") return;
    touched.setActive(false);
    ++WPindexPointer;
    // Also holds the index at 0 for an empty ring, since 1 >= 0 resets it.
    if (WPindexPointer >= static_cast<int>(waypoints.size())) WPindexPointer = 0;
}

void ArrowScript::fields(engine::FieldVisitor& v) {
    FIELD(v, targetObjects);
    FIELD(v, waypoints);
    FIELD(v, waypoint);
    FIELD(v, WPindexPointer);
}

void ArrowScript::methods(engine::MethodTable<ArrowScript>& t) { METHOD(t, loadTargets); }

} // namespace game
