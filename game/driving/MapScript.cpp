/*
 * Matches the map markers to the stops of the stored level's layout, then updates them as the ride
 * progresses. setMap runs once at start, finds the level and HUD controllers, and places the
 * markers. checkMapPoints then reads the flags of both controllers every frame, so it needs setMap
 * to have run first.
 */
#include "game/driving/MapScript.h"

#include "engine/core/Errors.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/StoredKeys.h"
#include "game/ride/HudCameraScript.h"
#include "game/ride/LevelController.h"

namespace game {

namespace {
/// Puts the marker over its stop (the stop's x and z, the marker's own height). A stop the layout
/// lacks leaves its marker where it is.
void placeOver(engine::Ref<engine::SceneObject>& marker, engine::SceneObject* stop) {
    if (!stop) return;
    const glm::vec3 at = stop->transform().position();
    engine::Transform& t = marker->transform();
    t.setPosition(glm::vec3(at.x, t.position().y, at.z));
}

// Tests the stop's own flag, so a stop counts as unused when it is absent from the layout or
// switched off in it.
bool usedByLevel(engine::SceneObject* stop) { return stop && stop->activeSelf(); }
} // namespace

void MapScript::onReady() { setMap(); }
void MapScript::onFrame() { checkMapPoints(); }

void MapScript::setMap() {
    lController = level->getComponent<LevelController>();
    hudCameraObj = engine::SceneObject::find("Hud Camera");
    hudScript = hudCameraObj->getComponent<HudCameraScript>();

    for (auto* marker : {&startingPosition, &endingPosition, &gasStation, &sleepingPoint, &repairShop})
        (*marker)->setActive(false);
    const int stored = engine::StoredSettings::getInt(keys::Level);
    // Level 0 has no layout, so all markers stay hidden.
    if (stored == 0) return;

    // Levels count from 1 and the list from 0: stored level 3 uses entry 2.
    engine::Ref<engine::SceneObject> root = engine::at(lController->levels, stored - 1);
    // Stops are matched by these exact child names. One that is not found gives null, which both
    // usedByLevel and placeOver accept.
    engine::SceneObject* start = root->findChild("StartingStop");
    engine::SceneObject* end = root->findChild("EndingStop");
    engine::SceneObject* gas = root->findChild("GasStation");
    engine::SceneObject* repair = root->findChild("Repair");
    engine::SceneObject* sleep = root->findChild("Sleep");

    // The ending marker waits for the errands (checkMapPoints).
    startingPosition->setActive(usedByLevel(start));
    gasStation->setActive(usedByLevel(gas));
    repairShop->setActive(usedByLevel(repair));
    sleepingPoint->setActive(usedByLevel(sleep));

    placeOver(startingPosition, start);
    // The ending marker is positioned while still hidden, so it is already in place when
    // checkMapPoints reveals it.
    placeOver(endingPosition, end);
    placeOver(gasStation, gas);
    placeOver(repairShop, repair);
    placeOver(sleepingPoint, sleep);
}

void MapScript::checkMapPoints() {
    // isEndingEnabled lets the reveal happen once. It comes before the hiding below, so if the end
    // is already reached in the same frame, the marker still finishes hidden.
    if (!isEndingEnabled && lController->isFuelComplete && lController->isRepairDone &&
        lController->isSleepDone && lController->isStartDone) {
        isEndingEnabled = true;
        endingPosition->setActive(true);
    }
    if (hudScript->startPosition) startingPosition->setActive(false);
    if (hudScript->endPosition) endingPosition->setActive(false);
    if (hudScript->gasStation) gasStation->setActive(false);
    if (hudScript->sleepStation) sleepingPoint->setActive(false);
    if (hudScript->repairShop) repairShop->setActive(false);
}

void MapScript::fields(engine::FieldVisitor& v) {
    FIELD(v, startingPosition);
    FIELD(v, endingPosition);
    FIELD(v, gasStation);
    FIELD(v, sleepingPoint);
    FIELD(v, repairShop);
    FIELD(v, level);
    FIELD(v, lController);
    FIELD(v, isEndingEnabled);
    FIELD(v, hudCameraObj);
    FIELD(v, hudScript);
}

void MapScript::methods(engine::MethodTable<MapScript>& t) {
    METHOD(t, setMap);
    METHOD(t, checkMapPoints);
}

} // namespace game
