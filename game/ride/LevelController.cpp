/*
 * Sets up the route of the stored level and steps through its waypoints and objective sentences.
 * onReady hides the level children, then initLevels shows the one for currentLevel and gathers its
 * active points into wayPoints, of which the first is switched on. From there enableNextObjective
 * moves waypointIndex forward and getCurrentWaypoint reads it. The sentences have an index of
 * their own, currentTextIndex, so waypoints and texts advance independently.
 */
#include "game/ride/LevelController.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/StoredKeys.h"
#include "game/ride/HudCameraScript.h"

#include <array>

namespace game {

namespace {

constexpr const char* kFuelDepot = "Drive to Fuel Depot to Get Fuel";
constexpr const char* kFuelStation = "Drive to Fuel Station to Deliver Fuel";
constexpr const char* kSleep = "Get Some Sleep";
constexpr const char* kRepair = "Repair Your Truck From Repair Shop";

/// The route's objective sentences per stored "Level" (0..14), in the order they are handed out.
const std::array<std::vector<std::string>, 15>& sentenceTable() {
    // Built once, on the first call, and shared from then on; initTexts copies a row out of it, so
    // changes to texts do not reach the table.
    static const std::array<std::vector<std::string>, 15> table = {{
        {kFuelDepot},
        {kFuelStation},
        {kFuelDepot, kSleep},
        {kRepair, kFuelStation},
        {kFuelDepot, kFuelStation},
        {kRepair, kFuelDepot},
        {kSleep, kFuelStation},
        {kFuelDepot, kFuelStation},
        {kRepair, kFuelDepot, kFuelStation},
        {kFuelDepot, kSleep, kFuelStation},
        {kFuelDepot, kSleep, kFuelStation},
        {kRepair, kFuelDepot, kFuelStation},
        {kSleep, kFuelDepot, kFuelStation},
        {kRepair, kSleep, kFuelDepot, kFuelStation},
        {kRepair, kSleep, kFuelDepot, kFuelStation},
    }};
    return table;
}

} // namespace

void LevelController::fields(engine::FieldVisitor& v) {
    FIELD(v, isFuelComplete);
    FIELD(v, isRepairDone);
    FIELD(v, isSleepDone);
    FIELD(v, isStartDone);
    FIELD(v, isEndDone);
    FIELD(v, texts);
    FIELD(v, textArrayLength);
    FIELD(v, currentTextIndex);
    FIELD(v, isComplete);
    FIELD(v, waypointsLength);
    FIELD(v, waypointIndex);
    FIELD(v, wayPoints);
    FIELD(v, loadingLevels);
    FIELD(v, truckLocations);
    FIELD(v, levels);
    FIELD(v, levelDetails);
    FIELD(v, levelTexts);
    FIELD(v, trucks);
    FIELD(v, hudCamera);
    FIELD(v, hudCameraScript);
    FIELD(v, currentLevel);
    FIELD(v, endStop);
    FIELD(v, firstTimeSet);
}

void LevelController::methods(engine::MethodTable<LevelController>& t) {
    METHOD(t, initLevels);
    METHOD(t, initTexts);
    METHOD(t, enableNextObjective);
    METHOD(t, getCurrentWaypoint);
    METHOD(t, getNextText);
    METHOD(t, getCurrentText);
    METHOD(t, activateEndStop);
    METHOD(t, activateNextLevel);
}

void LevelController::onCreate() { currentLevel = engine::StoredSettings::getInt(keys::Level); }

void LevelController::onReady() {
    levels.clear();
    // All children are hidden before initLevels runs; the other way round, the level it has just
    // shown would be hidden again.
    for (int i = 0; i < sceneObject().childCount(); ++i) {
        engine::SceneObject* child = sceneObject().child(i);
        levels.emplace_back(child);
        child->setActive(false);
    }
    firstTimeSet = false;
    // Read again so that a level stored since onCreate is the one initLevels uses.
    currentLevel = engine::StoredSettings::getInt(keys::Level);
    if (engine::SceneObject* camera = hudCamera.get()) hudCameraScript = camera->getComponent<HudCameraScript>();
    initLevels();
}

void LevelController::onFrame() {
    if (waypointIndex >= waypointsLength) isComplete = true;
}

void LevelController::initLevels() {
    wayPoints.clear();
    waypointsLength = 0;
    waypointIndex = 0;
    // Levels are numbered from 1; the free-mode level (0) and levels beyond the children have no route.
    const int index = currentLevel - 1;
    engine::SceneObject* level = index >= 0 && index < sceneObject().childCount() ? sceneObject().child(index) : nullptr;
    if (!level) {
        engine::Log::info(describe() + ": no level child for stored level " + std::to_string(currentLevel));
        return;
    }
    level->setActive(true);
    for (int i = 0; i < level->childCount(); ++i) {
        engine::SceneObject* point = level->child(i);
        // A point's own active flag decides whether it belongs to the route, and it has to be read
        // before the loop switches the point off. A second run on the same level therefore gathers
        // only the points active at that moment.
        if (point->name == "StartPosition" || !point->activeSelf()) continue;
        wayPoints.emplace_back(point);
        ++waypointsLength;
        point->setActive(false);
    }
    engine::Log::debug(describe() + ": " + std::to_string(waypointsLength) + " waypoints");
    if (!wayPoints.empty()) wayPoints.front()->setActive(true);
}

void LevelController::initTexts() {
    // The stored level is the index itself here, without the minus 1 of initLevels: level 3 takes
    // entry 3, repair and then fuel station. Outside 0 to 14, texts keeps what it held.
    if (currentLevel < 0 || currentLevel >= static_cast<int>(sentenceTable().size())) return;
    texts = sentenceTable()[static_cast<std::size_t>(currentLevel)];
}

void LevelController::enableNextObjective() {
    engine::Log::debug(describe() + ": waypoint " + std::to_string(waypointIndex));
    // Stops on the last waypoint: with three, the index goes 0, 1, 2 and further calls leave it at
    // 2. The waypoint left behind is not switched off here.
    if (waypointIndex < waypointsLength - 1) {
        ++waypointIndex;
        engine::at(wayPoints, waypointIndex)->setActive(true);
    }
    engine::Log::debug(describe() + ": waypoint now " + std::to_string(waypointIndex));
}

engine::Ref<engine::SceneObject> LevelController::getCurrentWaypoint() {
    if (waypointIndex < 0 || waypointIndex >= waypointsLength) return {};
    return engine::at(wayPoints, waypointIndex);
}

std::string LevelController::getNextText() {
    // The size is made signed before 1 is taken off, so an empty list gives -1 and returns an
    // empty string instead of wrapping to a huge value. At the last sentence the index stays put,
    // and getCurrentText still returns that sentence.
    if (currentTextIndex >= static_cast<int>(texts.size()) - 1) return {};
    ++currentTextIndex;
    return engine::at(texts, currentTextIndex);
}

std::string LevelController::getCurrentText() {
    if (currentTextIndex < 0 || currentTextIndex >= static_cast<int>(texts.size())) return {};
    return texts[static_cast<std::size_t>(currentTextIndex)];
}

} // namespace game
