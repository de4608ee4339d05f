/*
 * Moves a target along its pattern each frame and turns the shots that strike it into points. A
 * shot enters through hitTarget, which takes the single-target or the ring branch, records the
 * hit, adds to the score, spawns a score text and tells the caller whether this was the target's
 * own hit. Both branches share multiTargetHits, whose entry 0 means "hit" for either kind and is
 * what checkIfSpecificTargetHit reads. Movement keeps its state in currentDirection and
 * lastPosition, which onReady initialises and endLegIfDone advances.
 */
#include "game/practice/Target.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshDrawer.h"
#include "engine/scene_io/Instantiate.h"
#include "engine/tween/Tween.h"
#include "game/practice/TargetManager.h"
#include "game/practice/TextAnimation.h"

#include <array>

namespace game {

namespace {
// Full value of each ring, bullseye first.
constexpr std::array<int, Target::ringCount> kRingScores = {100, 5, 4, 3, 2, 2, 1, 1};
// Legs of the square pattern, in order: right, back, left, forward.
constexpr std::array<Target::pathMovement, 4> kSquareLegs = {
    Target::pathMovement::right, Target::pathMovement::backward, Target::pathMovement::left,
    Target::pathMovement::forward};

glm::vec3 worldDirection(Target::pathMovement leg) {
    switch (leg) {
    case Target::pathMovement::right: return {1.0f, 0.0f, 0.0f};
    case Target::pathMovement::left: return {-1.0f, 0.0f, 0.0f};
    case Target::pathMovement::forward: return {0.0f, 0.0f, 1.0f};
    case Target::pathMovement::backward: return {0.0f, 0.0f, -1.0f};
    }
    // Reached only by a value outside the enum, which then gives no movement.
    return glm::vec3(0.0f);
}
} // namespace

void Target::onReady() {
    if (engine::SceneObject* parent = sceneObject().parent())
        tManager = parent->getComponent<TargetManager>();
    if (TargetManager* manager = tManager.get()) targetShotEffect = manager->targetShotEffect;
    else engine::Log::warn("Target: no TargetManager on the parent of " + sceneObject().path());
    lastPosition = transform().position();
    currentDirection = 0;
    setTargets();
}

void Target::onFrame() { moveTarget(); }

// Calling this again forgets the recorded hits, so each ring pays its full value once more, while
// score and isAlreadyHit keep their values.
void Target::setTargets() {
    if (haveMutipleTarget) {
        multiTargetScores.assign(kRingScores.begin(), kRingScores.end());
        multiTargetHits.assign(ringCount, 0);
    } else {
        // A single target pays a fixed amount, so it needs just the one hit flag and no score
        // table.
        multiTargetHits.assign(1, 0);
    }
}

void Target::moveTarget() {
    switch (movementType) {
    case MovementType::SideWays: moveSideWays(); break;
    case MovementType::ForwardBackward: moveForwardBackward(); break;
    case MovementType::SquareMovement: moveInSquare(); break;
    default: break; // Static and frisbeeMovement stand still
    }
}

void Target::endLegIfDone(int legCount, int legOffset) {
    // The leg ends before this frame's step, so the next leg is measured from where the target stands.
    if (glm::distance(lastPosition, transform().position()) > oneSideDistance) {
        // The test is strict, so a leg runs slightly past oneSideDistance. With the default 200
        // units and the manager's 20 units per second, a leg takes about ten seconds.
        lastPosition = transform().position();
        currentDirection = (currentDirection + 1) % legCount + legOffset;
    }
}

void Target::step(pathMovement leg) {
    // World axes keep the path independent of the target's own rotation, and the frame time keeps
    // the speed independent of the frame rate.
    transform().translate(worldDirection(leg) * engine::Time::frameTime() * movementSpeed, engine::Space::World);
}

void Target::moveSideWays() {
    endLegIfDone(2, 0);
    step(currentDirection == 1 ? pathMovement::left : pathMovement::right);
}

void Target::moveForwardBackward() {
    endLegIfDone(2, 2);
    // The offset 2 keeps the direction at 2 or 3 after the first turn. The initial 0 is not 3 and
    // so counts as forward; then (0 + 1) % 2 + 2 = 3 goes backward, and (3 + 1) % 2 + 2 = 2 goes
    // forward again.
    step(currentDirection == 3 ? pathMovement::backward : pathMovement::forward);
}

void Target::moveInSquare() {
    endLegIfDone(4, 0);
    // Here currentDirection indexes kSquareLegs and is not a pathMovement value: 1 means the
    // second leg, backward, although pathMovement 1 is left. After leg 3, (3 + 1) % 4 returns to
    // leg 0.
    step(engine::at(kSquareLegs, currentDirection));
}

int Target::ringAt(float distance) {
    // The boundaries compare in double precision, except 11, which compares in single precision, so a
    // distance that is the float rounding of 1.88, 3.8, 12.7 or 14.4 (just below it) stays inside.
    if (distance < 1.88) return 0;
    if (distance < 3.8) return 1;
    if (distance < 5.4) return 2;
    // The tests run outwards and the first match wins, so each ring needs only its outer bound. A
    // distance of 6.0 fails the bounds up to 5.4 and passes here, giving ring 3, whose full value
    // is 4.
    if (distance < 7.4) return 3;
    if (distance < 9.18) return 4;
    if (distance < 11.0f) return 5;
    if (distance < 12.7) return 6;
    if (distance < 14.4) return 7;
    return -1;
}

int Target::calculateScore(int index) {
    // Taken by reference so that the mark below lands in the table. Two hits on ring 2 pay 4 and
    // then 1. Marking ring 0 is also what makes checkIfSpecificTargetHit true for a ring target.
    int& scored = engine::at(multiTargetHits, index);
    if (scored) return repeatRingPoints;
    scored = 1;
    return engine::at(multiTargetScores, index);
}

// The empty check covers a call before setTargets has built the table, which counts as not hit.
bool Target::checkIfSpecificTargetHit() { return !multiTargetHits.empty() && multiTargetHits.front() != 0; }

void Target::showScoreText(glm::vec3 point, engine::SceneObject& parent, int points) {
    // The text becomes a child of the struck object, with the identity rotation (w = 1).
    engine::SceneObject* text =
        engine::instantiate(tManager->scoreText, point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &parent);
    if (!text) return; // instantiate logged why
    if (auto* animation = text->getComponent<TextAnimation>()) animation->showScore(points);
    else engine::Log::warn("Target: the score text " + text->path() + " has no TextAnimation");
}

bool Target::hitTarget(const engine::RaycastHit& hit) {
    // Only the single-target branch sets this flag, so a ring target goes on scoring after its
    // bullseye.
    if (isAlreadyHit) return false;
    engine::SceneObject& struck = *hit.object;

    if (!haveMutipleTarget) {
        if (checkIfSpecificTargetHit()) return false;
        tManager->targetShot2dText->setActive(true);
        if (engine::SceneObject* body = sceneObject().child(0)) {
            if (auto* drawer = body->getComponent<engine::MeshDrawer>()) drawer->setMesh(hitMesh);
        }
        if (multiTargetHits.empty()) multiTargetHits.assign(1, 0); // hit before its first frame
        multiTargetHits.front() = 1;
        isAlreadyHit = true;
        score += singleTargetPoints;
        showScoreText(hit.point, struck, singleTargetPoints);
        return true;
    }

    engine::SceneObject* centre = struck.child(0);
    if (!centre) {
        engine::Log::warn("Target: the struck board " + struck.path() + " has no centre marker (child 0)");
        return false;
    }
    // Measured in world space from the marker, so the ring bounds are world units whatever the
    // scale of the board.
    const float distance = glm::distance(hit.point, centre->transform().position());
    engine::instantiate(targetShotEffect, hit.point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &struck);

    if (multiTargetHits.size() < static_cast<std::size_t>(ringCount)) setTargets(); // hit before its first frame
    const int ring = ringAt(distance);
    bool ownHit = false;
    // This test must come before calculateScore, which marks ring 0 and would make the first
    // bullseye look like a repeat. The first bullseye pays 100 and returns true; a second pays 1
    // and returns false.
    if (ring == static_cast<int>(MultiTargetList::BullsEye) && !checkIfSpecificTargetHit()) {
        ownHit = true;
        tManager->targetShot2dText->setActive(true);
        // Stops the pattern, so the board no longer travels while it tips over.
        movementType = MovementType::Static;
        // Knocks the board over.
        engine::Tween::rotateTo(&sceneObject(), {{"x", -90.0}, {"time", 0.8}});
        if (engine::SceneObject* face = sceneObject().child(0)) face->tag = "Untagged";
    }
    // Ring -1 must not reach calculateScore, which uses it as an index. Such a shot earns nothing
    // but still shows "+0".
    const int points = ring < 0 ? 0 : calculateScore(ring);
    score += points;
    showScoreText(hit.point, struck, points);
    return ownHit;
}

void Target::fields(engine::FieldVisitor& v) {
    FIELD(v, tManager);
    FIELD(v, isAlreadyHit);
    FIELD(v, score);
    FIELD(v, targetShotEffect);
    FIELD(v, haveMutipleTarget);
    FIELD(v, hitMesh);
    FIELD(v, multiTargetScores);
    FIELD(v, movementSpeed);
    FIELD(v, currentDirection);
    FIELD(v, lastPosition);
    FIELD(v, oneSideDistance);
    FIELD(v, movementType);
    FIELD(v, multiTargetHits);
}

void Target::methods(engine::MethodTable<Target>& t) {
    METHOD(t, hitTarget);
    METHOD(t, calculateScore);
    METHOD(t, checkIfSpecificTargetHit);
    METHOD(t, getScore);
    METHOD(t, setTargets);
    METHOD(t, moveTarget);
    METHOD(t, moveSideWays);
    METHOD(t, moveForwardBackward);
    METHOD(t, moveInSquare);
}

} // namespace game
