/*
 * Builds a practice level from a fixed table and follows its progress. onReady loads the row of
 * the current level through setObjectives, then clones and places one target per entry, and writes
 * the counter last. From then on each shot enters through targetHit, which passes it to the struck
 * target, refreshes the counter and tests whether the level is won. The completion test and the
 * total score both walk generatedTargets, where a target that could not be created leaves a null
 * slot.
 */
#include "game/practice/TargetManager.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Text3D.h"
#include "engine/scene_io/Instantiate.h"
#include "game/core/GameConstants.h"

#include <string>

namespace game {

bool TargetManager::isObjectiveCompleted = false;

namespace {
// The three lists run in parallel: entry i of each describes target i, so they must have equal
// lengths. Types index the template list, movements are Target::MovementType numbers, and xz holds
// the ground position.
struct LevelRow {
    std::vector<int> types;
    std::vector<int> movements;
    std::vector<glm::vec2> xz;
};
// Height of every target relative to the manager.
constexpr float kTargetY = -100.5f;

// The table is built on the first call and shared afterwards. Its row index is levelNo: in row 1
// the fourth target uses template 0, moves sideways (1) and stands at x -60, z 1920.
const std::vector<LevelRow>& levelTable() {
    static const std::vector<LevelRow> table = {
        {{0, 1, 2}, {0, 0, 0}, {{-120, 1715}, {160, 1840}, {65, 1800}}},
        {{0, 1, 2, 0}, {0, 0, 0, 1}, {{156, 1715}, {-182, 1770}, {-224, 1835}, {-60, 1920}}},
        {{0, 1, 2, 1, 2}, {0, 0, 0, 1, 1}, {{156, 1715}, {-182, 1770}, {-224, 1835}, {-120, 1800}, {50, 1920}}},
        {{3, 3}, {0, 0}, {{140, 1451}, {-50, 1690}}},
        {{3, 3, 3, 1}, {0, 0, 0, 0}, {{200, 1400}, {-100, 1650}, {10, 1250}, {-200, 1325}}},
        {{3, 3, 3, 2, 1}, {0, 0, 0, 1, 2}, {{180, 1300}, {250, 1325}, {-100, 1550}, {-150, 1400}, {75, 1500}}},
        {{3, 3, 1, 0, 2}, {0, 0, 2, 3, 0}, {{70, 500}, {-182, 1000}, {120, 1100}, {-75, 660}, {50, 500}}},
        {{3, 3, 3, 3, 1, 2},
         {0, 0, 0, 0, 2, 1},
         {{130, 500}, {-152, 1000}, {150, 1100}, {-100, 660}, {20, 600}, {100, 500}}},
        {{3, 3, 0, 1, 2, 0, 1, 2},
         {0, 0, 0, 0, 0, 1, 2, 3},
         {{500, -250}, {-350, -150}, {250, -100}, {150, 0}, {50, 100}, {-182, 200}, {70, 150}, {-130, 500}}},
        {{3, 3, 0, 1, 2, 2},
         {0, 0, 1, 3, 2, 3},
         {{200, -250}, {-250, -150}, {-150, -100}, {0, 100}, {50, 300}, {-100, 500}}},
        {{3, 3, 3, 3, 2, 0, 1, 2, 2, 0, 1, 2},
         {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 3},
         {{640, -900}, {-350, 400}, {200, -600}, {150, -250}, {75, -100}, {0, 0}, {-60, 75}, {-120, 150},
          {120, 250}, {-182, -800}, {260, 500}, {-130, 600}}},
        {{3, 3, 3, 3, 3, 0, 1, 2, 2, 0, 1, 2},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3},
         {{640, -1500}, {-350, -100}, {200, -1200}, {150, -250}, {75, -1000}, {0, -200}, {-60, 0}, {-120, 100},
          {130, 500}, {-182, -1100}, {260, 300}, {-130, 1800}}},
    };
    return table;
}
} // namespace

void TargetManager::onCreate() { isObjectiveCompleted = false; }

void TargetManager::onDestroyed() { isObjectiveCompleted = false; }

void TargetManager::setObjectives() {
    const int level = GameConstants::levelNo;
    // An unknown level leaves the fields untouched, so onReady goes on with whatever layout the
    // scene has set.
    if (level < 0 || level >= levelCount) {
        engine::Log::warn("TargetManager: levelNo " + std::to_string(level) + " has no target layout");
        return;
    }
    const LevelRow& row = levelTable()[static_cast<std::size_t>(level)];
    totalTargets = static_cast<int>(row.types.size());
    targetTypes = row.types;
    // The loops below append, so old entries are cleared first to keep index i matching the same
    // target in every list.
    movementArray.clear();
    for (int m : row.movements) movementArray.push_back(static_cast<Target::MovementType>(m));
    positions.clear();
    // The second table number becomes z, since y is the same for all targets: {156, 1715} turns
    // into {156, -100.5, 1715}.
    for (glm::vec2 p : row.xz) positions.push_back({p.x, kTargetY, p.y});
}

void TargetManager::onReady() {
    setObjectives();
    // Slots are created up front so that slot i belongs to target i even when others are skipped.
    // A negative count is raised to 0, because its cast to an unsigned size would be huge.
    generatedTargets.assign(static_cast<std::size_t>(std::max(totalTargets, 0)), nullptr);
    for (int i = 0; i < totalTargets; ++i) {
        // A layout set in the scene may be shorter than its count: that target is skipped, the rest stand.
        if (i >= static_cast<int>(targetTypes.size()) || i >= static_cast<int>(positions.size()) ||
            positions[static_cast<std::size_t>(i)].size() < 3) {
            engine::Log::warn("TargetManager: no template index or position for target " + std::to_string(i));
            continue;
        }
        const int type = targetTypes[static_cast<std::size_t>(i)];
        if (type < 0 || type >= static_cast<int>(targets.size())) {
            engine::Log::warn("TargetManager: no target template " + std::to_string(type));
            continue;
        }
        engine::SceneObject* clone = engine::instantiate(targets[static_cast<std::size_t>(type)], &sceneObject());
        if (!clone) continue; // instantiate logged why
        const std::vector<float>& p = positions[static_cast<std::size_t>(i)];
        // The position is local, so the whole layout follows the manager's own placement.
        clone->transform().setLocalPosition({p[0], p[1], p[2]});
        clone->transform().setLocalEulerAngles(glm::vec3(0.0f));
        clone->setActive(true);
        generatedTargets[static_cast<std::size_t>(i)] = clone;
        if (auto* target = clone->getComponent<Target>()) {
            target->movementSpeed = targetSpeed;
            // Without an entry here the clone keeps the movement pattern of its template.
            if (i < static_cast<int>(movementArray.size())) target->movementType = movementArray[static_cast<std::size_t>(i)];
        } else {
            engine::Log::warn("TargetManager: the clone " + clone->path() + " has no Target");
        }
    }
    // The count is reset before it is shown, so level 0 with its three targets starts at "0/3".
    shotHitsOnTarget = 0;
    showHitCount();
}

void TargetManager::showHitCount() {
    engine::SceneObject& counter = *targetHitText;
    if (auto* text = counter.getComponent<engine::Text3D>())
        text->setText(std::to_string(shotHitsOnTarget) + "/" + std::to_string(totalTargets));
    else engine::Log::warn("TargetManager: the hit counter " + counter.path() + " has no Text3D");
}

void TargetManager::targetHit(const engine::RaycastHit& hit) {
    // The shot strikes the collider on a target's child, while the Target component sits on the
    // parent. An object whose parent has no Target is reported and scores nothing.
    engine::SceneObject* holder = hit.object->parent();
    Target* target = holder ? holder->getComponent<Target>() : nullptr;
    if (!target) {
        engine::Log::warn("TargetManager: the shot struck " + hit.object->path() + ", which is no target's part");
        return;
    }
    // Only a target's own hit raises the counter. An outer ring or a repeated hit adds to that
    // target's score but leaves the counter as it is.
    if (target->hitTarget(hit)) ++shotHitsOnTarget;
    showHitCount();
    // Runs after hitTarget, so the hit just recorded is included.
    checkLevelComplete();
}

void TargetManager::checkLevelComplete() {
    // A level without targets has nothing to win.
    if (generatedTargets.empty()) return;
    // The hits are counted afresh from the targets and not taken from shotHitsOnTarget, so the
    // result rests on each target's own state.
    std::size_t hitCount = 0;
    for (const auto& o : generatedTargets)
        if (engine::SceneObject* object = o.get())
            if (auto* target = object->getComponent<Target>())
                if (target->checkIfSpecificTargetHit()) ++hitCount;
    // Compared with all slots, null ones included. The flag is only raised here; onCreate and
    // onDestroyed clear it.
    if (hitCount >= generatedTargets.size()) isObjectiveCompleted = true;
}

int TargetManager::getTotalScore() {
    // Summed on each call from the targets' own scores. A single target hit once (150) and a ring
    // target with one bullseye (100) and one ring 2 hit (4) give 254.
    int total = 0;
    for (const auto& o : generatedTargets)
        if (engine::SceneObject* object = o.get())
            if (auto* target = object->getComponent<Target>()) total += target->getScore();
    return total;
}

void TargetManager::fields(engine::FieldVisitor& v) {
    FIELD(v, totalTargets);
    FIELD(v, targets);
    FIELD(v, targetShotEffect);
    FIELD(v, movementArray);
    FIELD(v, targetTypes);
    FIELD(v, positions);
    FIELD(v, generatedTargets);
    FIELD(v, targetHitText);
    FIELD(v, targetShot2dText);
    FIELD(v, scoreText);
    FIELD(v, shotHitsOnTarget);
}

void TargetManager::methods(engine::MethodTable<TargetManager>& t) {
    METHOD(t, setObjectives);
    METHOD(t, targetHit);
    METHOD(t, checkLevelComplete);
    METHOD(t, getTotalScore);
}

} // namespace game
