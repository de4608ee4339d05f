#pragma once
#include "engine/core/Component.h"
#include "game/practice/Target.h"

#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
class Template;
struct RaycastHit;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// Lays out a target-practice level: before the first frame it loads the level's row of the target
/// table (by GameConstants::levelNo), clones the targets as its own children and shows the hit counter
/// "hits/targets". Each shot that strikes a target goes through targetHit, which lets the target score
/// it, counts the target's own hits and sets isObjectiveCompleted once every target has been hit.
class TargetManager : public engine::Component {
public:
    /// Levels in the target table (levelNo 0..11).
    static constexpr int levelCount = 12;
    /// Speed every created target moves at, world units per second.
    static constexpr float targetSpeed = 20.0f;

    /// Targets of the current level; 0 until the table sets it.
    int totalTargets = 0;
    /// Target templates by template index 0..3.
    std::vector<engine::Ref<engine::Template>> targets;
    /// Bullet-hole effect every target copies.
    engine::Ref<engine::Template> targetShotEffect;
    /// True once every target of the level has been hit. Cleared when a manager lays out a level and
    /// when it goes away, so a won practice level never carries over to the next level.
    static bool isObjectiveCompleted;
    /// Movement pattern of each target.
    std::vector<Target::MovementType> movementArray;
    /// Template index of each target.
    std::vector<int> targetTypes;
    /// Local position (x, y, z) of each target relative to this object.
    std::vector<std::vector<float>> positions;
    /// The cloned targets, in table order.
    std::vector<engine::Ref<engine::SceneObject>> generatedTargets;
    /// The hit counter (a Text3D).
    engine::Ref<engine::SceneObject> targetHitText;
    /// 2D hit marker a target switches on when it is hit.
    engine::Ref<engine::SceneObject> targetShot2dText;
    /// Rising score text (Text3D + TextAnimation) a target clones at each hit.
    engine::Ref<engine::Template> scoreText;
    /// Targets hit so far (their own hits).
    int shotHitsOnTarget = 0;

    /// Loads the table row of GameConstants::levelNo; a level outside 0..11 loads nothing.
    void setObjectives();
    /// Hands one shot that struck a target's collider to that target.
    void targetHit(const engine::RaycastHit& hit);
    /// Sets isObjectiveCompleted when every generated target reports its own hit.
    void checkLevelComplete();
    /// Sum of the scores of the generated targets.
    int getTotalScore();

    void onCreate() override;
    void onReady() override;
    void onDestroyed() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<TargetManager>& t);

private:
    void showHitCount();
};

} // namespace game
