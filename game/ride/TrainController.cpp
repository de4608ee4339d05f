/*
 * Sets the train up for one level and then drives it frame by frame. onCreate publishes the
 * instance, lets setLevelParameters choose the start node, pose, gun position and weapon button,
 * and then hands the start node to the three route followers. From then on onFrame pushes speed
 * and turning rate into the followers and reads the engine's node back to detect the end of the
 * ride.
 */
#include "game/ride/TrainController.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "game/core/GameConstants.h"
#include "game/driving/Way_Points.h"
#include "game/ride/HudCameraScript.h"
#include "game/weapons/JoyStickFPSController.h"

namespace game {

engine::Ref<TrainController> TrainController::Instance;

namespace {
/// Number of career levels with a row in the per-level tables.
constexpr int kLevels = 10;
// The two tables are read as pairs by levelNo: level 4 runs from node 124 to node 162, level 7
// from 271 to 360. A new level needs an entry in both and a larger kLevels.
constexpr int kStartNodes[kLevels] = {0, 0, 41, 41, 124, 44, 162, 271, 0, 41};
constexpr int kEndNodes[kLevels] = {80, 80, 82, 82, 162, 82, 220, 360, 41, 82};
/// The level (0-based) on which the gun rides on the last carriage, facing backwards.
constexpr int kRearGunLevel = 5;

} // namespace

void TrainController::WayPointsStop::fields(engine::FieldVisitor& v) {
    FIELD(v, index);
    FIELD(v, waitTime);
    FIELD(v, isVisited);
    FIELD(v, isLast);
    FIELD(v, speed);
}

void TrainController::onCreate() {
    engine::publishInstance(this);
    currentWayPointArrayIndex = 0;
    // Has to run before the followers are set, because it decides startNodeIndex.
    setLevelParameters();
    engineWayPoint->currentNodeIndex = startNodeIndex;
    bogie1WayPoint->currentNodeIndex = startNodeIndex;
    bogie2WayPoint->currentNodeIndex = startNodeIndex;
    // Taken here because onFrame overwrites speed; after set-up, a lasting change of pace has to
    // go into maxSpeed.
    maxSpeed = speed;
}

void TrainController::setLevelParameters() {
    const int level = GameConstants::levelNo;
    startIndexes.assign(std::begin(kStartNodes), std::end(kStartNodes));
    stopIndexes.assign(std::begin(kEndNodes), std::end(kEndNodes));

    if (level == 0) stopPoints = {{8, 10.0f, false, false, 0}, {38, 10.0f, false, true, 0}};
    else if (level == 2) stopPoints = {{100, 10.0f, false, false, 0}, {200, 10.0f, false, true, 0}};
    else stopPoints = {{0, 60.0f, false, false, 0}, {0, 60.0f, false, true, 0}};

    level_ = level;
    levelKnown_ = level >= 0 && level < kLevels;
    if (!levelKnown_) {
        // No row for this level: the train stays where the scene put it and starts at node 0.
        engine::Log::warn(engine::str(describe(), ": levelNo ", level, " has no start or end node; the train starts at node 0"));
        startNodeIndex = 0;
    } else {
        startNodeIndex = startIndexes[static_cast<std::size_t>(level)];
        // Each level in the tables needs its own entry in startLocations, since the entry is
        // dereferenced directly.
        engine::SceneObject& start = *engine::at(startLocations, level);
        transform().setPositionAndRotation(start.transform().position(), start.transform().rotation());
    }

    if (engine::SceneObject* gun = playerPosition.get()) {
        if (level == kRearGunLevel) {
            // Without a last carriage the gun keeps its present parent, but the raised,
            // turned-round pose below is still applied to it.
            gun->setParent(lastBogie.get() ? lastBogie.get() : gun->parent(), false);
            gun->transform().setLocalPosition(glm::vec3(0, 3.8f, 0));
            gun->transform().setLocalEulerAngles(glm::vec3(0, 180, 0));
        } else {
            gun->transform().setLocalPosition(glm::vec3(0));
            gun->transform().setLocalEulerAngles(glm::vec3(0));
        }
        if (level == kRearGunLevel && !lastBogie.exists())
            engine::Log::warn(engine::str(describe(), ": lastBogie is missing; the gun position stays on its parent"));
    } else {
        engine::Log::warn(engine::str(describe(), ": playerPosition is missing; the gun position is not placed"));
    }

    // Hidden first for every level, then shown again for levelNo 2, 3 and 4, so the result does
    // not depend on the button's earlier state.
    hideWeaponSwitchButton(true);
    if (level == 2 || level == 3 || level == 4) hideWeaponSwitchButton(false);
}

void TrainController::hideWeaponSwitchButton(bool hide) {
    // Set-up calls this from onCreate, when the player controller or its HUD may not be available;
    // the request is then logged and dropped, not repeated later.
    JoyStickFPSController* player = joyStickFpsController.get();
    HudCameraScript* hud = player ? player->hudCameraScript.get() : nullptr;
    if (!hud) {
        engine::Log::info(engine::str(describe(), ": no player controller HUD yet; hideWeaponSwitchButton(",
                                      hide ? "true" : "false", ") skipped"));
        return;
    }
    hud->hideWeaponSwitchButton(hide);
}

void TrainController::onFrame() {
    // Recomputed from maxSpeed each frame, so clearing isStoped brings the full running speed back
    // at once, with no ramp.
    speed = isStoped ? 0.0f : maxSpeed;
    for (const engine::Ref<Way_Points>* follower : {&engineWayPoint, &bogie1WayPoint, &bogie2WayPoint}) {
        Way_Points& w = **follower;
        w.speed = speed;
        w.turnSpeed = turnSpeed;
    }
    nodeIndex = engineWayPoint->currentNodeIndex;
    // Without a table row there is no end node to compare with, so such a ride is never timed out
    // here.
    if (!levelKnown_) return;
    // Compares with "less than" so that an engine already past the end node still counts: on level
    // 2 nodes 82 and 83 both end the ride. The condition stays true afterwards, so timesUp is
    // called again on each further frame.
    if (nodeIndex < engine::at(stopIndexes, level_)) return;
    if (JoyStickFPSController* player = joyStickFpsController.get()) {
        player->timesUp();
    } else if (!loggedNoPlayer_) {
        loggedNoPlayer_ = true;
        engine::Log::info(engine::str(describe(), ": end node ", nodeIndex, " reached without a player controller; timesUp skipped"));
    }
}

bool TrainController::checkNodeStatus(int node) {
    const WayPointsStop& stop = engine::at(stopPoints, currentWayPointArrayIndex);
    return node == stop.index && !stop.isVisited;
}

// Only raises isWaiting for the given game time; onFrame brakes on isStoped and does not look at
// this flag.
engine::Routine TrainController::trainShouldWait(float time) {
    isWaiting = true;
    co_await engine::waitSeconds(time);
    isWaiting = false;
}

void TrainController::fields(engine::FieldVisitor& v) {
    FIELD(v, engineWayPoint);
    FIELD(v, bogie1WayPoint);
    FIELD(v, bogie2WayPoint);
    FIELD(v, speed);
    FIELD(v, turnSpeed);
    FIELD(v, maxSpeed);
    FIELD(v, isStoped);
    FIELD(v, nodeIndex);
    FIELD(v, startNodeIndex);
    FIELD(v, joyStickFpsController);
    FIELD(v, playerPosition);
    FIELD(v, lastBogie);
    FIELD(v, isWaiting);
    FIELD(v, stopPoints);
    FIELD(v, startLocations);
    FIELD(v, startIndexes);
    FIELD(v, stopIndexes);
    FIELD(v, currentWayPointArrayIndex);
}

void TrainController::methods(engine::MethodTable<TrainController>& t) {
    METHOD(t, setLevelParameters);
    METHOD(t, checkNodeStatus);
    ROUTINE(t, trainShouldWait);
}

} // namespace game
