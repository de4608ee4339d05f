#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// A level's checkpoint list. Its object has one child group per level (child 0 for level 1); before
/// the first frame it shows the group of the stored "Level" and hands out the first checkpoint of that
/// group that is still shown as the next objective.
class TargetObjectives : public engine::Component {
public:
    /// Objectives needed per level, index = level - 1.
    std::vector<int> levelTargetCount = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    /// Objectives reached so far.
    int count = 0;
    /// The stored level number.
    int currentLevel = 0;
    /// The checkpoints of the current level's group, in child order.
    std::vector<engine::Ref<engine::SceneObject>> children;
    int childrenCount = 0;
    /// Set once `count` reaches the level's required count.
    bool isTargetAchieved = false;

    void updateCount() { ++count; }
    /// The first checkpoint in `children` that is shown, or missing when none is.
    engine::Ref<engine::SceneObject> getNextObjective();

    void onCreate() override;
    void onReady() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<TargetObjectives>& t);
};

} // namespace game
