#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Collider;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// Keeps a ring of up to ten checkpoints (the first children of `targetObjects`), faces the current one
/// and moves on whenever its object's trigger touches any object tagged "Target", which it hides.
/// Layout: a trigger collider on a moving object.
class ArrowScript : public engine::Component {
public:
    /// Checkpoints in the ring at most.
    static constexpr int ringSize = 10;

    /// Parent of the checkpoints.
    engine::Ref<engine::SceneObject> targetObjects;
    /// The ring: children 0..9 of `targetObjects` (fewer when it has fewer children).
    std::vector<engine::Ref<engine::SceneObject>> waypoints;
    /// The checkpoint faced this frame.
    engine::Ref<engine::SceneObject> waypoint;
    /// Index of the current checkpoint in `waypoints`.
    int WPindexPointer = 0;

    /// Fills `waypoints` with the first ten children of `targetObjects`, in child order.
    void loadTargets();

    void onReady() override;
    void onFrame() override;
    void onTriggerBegin(engine::Collider& other) override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<ArrowScript>& t);
};

} // namespace game
