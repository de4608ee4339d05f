#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Collider;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// Keeps a ring of checkpoints set in the scene and moves on only when its object's trigger touches
/// the current one, which it hides. Layout: a trigger collider on a moving object.
class ArrowCollider : public engine::Component {
public:
    /// Parent of the checkpoints, used by loadTargets.
    engine::Ref<engine::SceneObject> targetObjects;
    /// The ring of checkpoints.
    std::vector<engine::Ref<engine::SceneObject>> waypoints;
    /// The current checkpoint.
    engine::Ref<engine::SceneObject> waypoint;
    /// Index of the current checkpoint in `waypoints`.
    int WPindexPointer = 0;

    /// Fills every entry i of `waypoints` with child i of `targetObjects`.
    void loadTargets();

    void onReady() override;
    void onTriggerBegin(engine::Collider& other) override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<ArrowCollider>& t);
};

} // namespace game
