/*
 * Steps through a ring of checkpoints as the object's trigger touches them in order. onReady()
 * picks the first entry, and each accepted contact moves WPindexPointer and waypoint together.
 */
#include "game/practice/ArrowCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

#include <string>

namespace game {

void ArrowCollider::loadTargets() {
    engine::SceneObject& parent = *targetObjects;
    // The vector's present length decides how many children are taken. A missing child ends the
    // fill and leaves later entries unchanged; `waypoint` is not updated here.
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        engine::SceneObject* child = parent.child(static_cast<int>(i));
        if (!child) {
            engine::Log::warn("ArrowCollider: " + parent.path() + " has no child " + std::to_string(i));
            return;
        }
        waypoints[i] = child;
    }
}

void ArrowCollider::onReady() {
    WPindexPointer = 0;
    // An empty ring leaves no current checkpoint, so every contact is ignored.
    waypoint = waypoints.empty() ? engine::Ref<engine::SceneObject>() : waypoints.front();
}

void ArrowCollider::onTriggerBegin(engine::Collider& other) {
    engine::SceneObject* current = waypoint.get();
    // Compares object identity, so touching a later checkpoint early has no effect.
    if (!current || &other.sceneObject() != current) return;
    current->setActive(false);
    ++WPindexPointer;
    // With three checkpoints the index runs 0, 1, 2, 0.
    if (WPindexPointer >= static_cast<int>(waypoints.size())) WPindexPointer = 0;
    waypoint = waypoints[static_cast<std::size_t>(WPindexPointer)];
}

void ArrowCollider::fields(engine::FieldVisitor& v) {
    FIELD(v, targetObjects);
    FIELD(v, waypoints);
    FIELD(v, waypoint);
    FIELD(v, WPindexPointer);
}

void ArrowCollider::methods(engine::MethodTable<ArrowCollider>& t) { METHOD(t, loadTargets); }

} // namespace game
