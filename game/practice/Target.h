#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
class Template;
struct RaycastHit;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class TargetManager;

/// Ring index of a ring target, from the bullseye outwards.
enum class MultiTargetList : int {
    BullsEye = 0, OuterSircle1 = 1, OuterCircle2 = 2, OuterCircle3 = 3,
    OuterCircle4 = 4, OuterCircle5 = 5, OuterCircle6 = 6, OuterCircle8 = 7,
};

/// A shooting target placed by the TargetManager as its own child. It may move on a fixed pattern and
/// scores the shots that strike it: a ring target (`haveMutipleTarget`) scores by the shot's distance
/// from the board's centre and is knocked over by its first bullseye; a single target swaps its mesh
/// and pays 150 points on its first hit and ignores every later shot.
/// Layout: child 0 carries the collider that shots strike (and, for a single target, the mesh that is
/// swapped); for a ring target the struck collider's own child 0 marks the board's centre.
class Target : public engine::Component {
public:
    enum class MovementType : int { Static = 0, SideWays = 1, ForwardBackward = 2, SquareMovement = 3, frisbeeMovement = 4 };
    /// One leg's direction along a world axis.
    enum class pathMovement : int { right = 0, left = 1, forward = 2, backward = 3 };

    /// Number of rings of a ring target.
    static constexpr int ringCount = 8;
    /// Points of a single target's hit.
    static constexpr int singleTargetPoints = 150;
    /// Points of a later hit on a ring that has already scored.
    static constexpr int repeatRingPoints = 1;

    /// The manager on the parent object, found before the first frame.
    engine::Ref<TargetManager> tManager;
    /// Set once a single target has been hit; every later shot at it is ignored.
    bool isAlreadyHit = false;
    /// Points earned on this target so far.
    int score = 0;
    /// Bullet-hole effect cloned at each hit of a ring target; copied from the manager.
    engine::Ref<engine::Template> targetShotEffect;
    /// Ring target (true) or single target (false).
    bool haveMutipleTarget = false;
    /// Primitive mesh name that a single target's child 0 shows once hit.
    std::string hitMesh;
    /// Full value of each ring, by ring index.
    std::vector<int> multiTargetScores;
    /// World units per second.
    float movementSpeed = 0.0f;
    /// Current leg of the movement pattern.
    int currentDirection = 0;
    /// World position where the current leg began.
    glm::vec3 lastPosition{0.0f};
    /// Leg length in world units.
    float oneSideDistance = 200.0f;
    MovementType movementType = MovementType::Static;
    /// Which rings have scored (ring target, 8 entries) or whether the target was hit (1 entry); 0/1.
    std::vector<int> multiTargetHits;

    /// Scores one shot; true only when it is the target's own hit (a single target's first hit or a
    /// ring target's first bullseye).
    bool hitTarget(const engine::RaycastHit& hit);
    /// Points of a hit on ring `index`: the ring's value the first time, 1 afterwards.
    int calculateScore(int index);
    /// Whether the bullseye (ring target) or the target (single target) has been hit.
    bool checkIfSpecificTargetHit();
    int getScore() { return score; }
    /// Builds the scoring tables for the kind of target.
    void setTargets();
    void moveTarget();
    void moveSideWays();
    void moveForwardBackward();
    void moveInSquare();

    /// Ring index of a shot `distance` world units from the centre, or -1 beyond the outer ring.
    static int ringAt(float distance);

    void onReady() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Target>& t);

private:
    /// Ends the leg once it is longer than `oneSideDistance`: the next leg starts here, with
    /// `currentDirection` = (d + 1) mod `legCount` + `legOffset`.
    void endLegIfDone(int legCount, int legOffset);
    /// One frame's move along a leg at `movementSpeed`.
    void step(pathMovement leg);
    /// Clones the manager's score text at `point` under `parent` and shows `points` on it.
    void showScoreText(glm::vec3 point, engine::SceneObject& parent, int points);
};

} // namespace game
