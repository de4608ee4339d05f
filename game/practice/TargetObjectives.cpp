/*
 * Shows the checkpoint group of the stored level and tracks progress through it. onReady collects
 * the group's children, and getNextObjective offers the first one still active, so deactivating a
 * checkpoint moves the objective on. Progress itself is counted separately: updateCount raises
 * count, and onFrame compares it with the level's required number.
 */
#include "game/practice/TargetObjectives.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/StoredKeys.h"

namespace game {

void TargetObjectives::onCreate() {
    count = 0;
    isTargetAchieved = false;
}

void TargetObjectives::onReady() {
    currentLevel = engine::StoredSettings::getInt(keys::Level);
    children.clear();
    // Levels start at 1 and children at 0, so level 3 needs at least three groups and shows child
    // 2. Otherwise the list stays empty and getNextObjective returns nothing.
    if (currentLevel >= 1 && sceneObject().childCount() >= currentLevel) {
        engine::SceneObject* group = sceneObject().child(currentLevel - 1);
        group->setActive(true);
        for (int i = 0; i < group->childCount(); ++i) children.push_back(group->child(i));
    }
    childrenCount = static_cast<int>(children.size());
}

void TargetObjectives::onFrame() {
    if (isTargetAchieved) return;
    const int index = currentLevel - 1;
    // A level with no entry in the table is never achieved.
    if (index < 0 || index >= static_cast<int>(levelTargetCount.size())) return;
    if (count >= levelTargetCount[static_cast<std::size_t>(index)]) isTargetAchieved = true;
}

engine::Ref<engine::SceneObject> TargetObjectives::getNextObjective() {
    for (const auto& c : children)
        if (engine::SceneObject* checkpoint = c.get())
            if (checkpoint->activeSelf()) return checkpoint;
    return nullptr;
}

void TargetObjectives::fields(engine::FieldVisitor& v) {
    FIELD(v, levelTargetCount);
    FIELD(v, count);
    FIELD(v, currentLevel);
    FIELD(v, children);
    FIELD(v, childrenCount);
    FIELD(v, isTargetAchieved);
}

void TargetObjectives::methods(engine::MethodTable<TargetObjectives>& t) {
    METHOD(t, updateCount);
    METHOD(t, getNextObjective);
}

} // namespace game
