#pragma once
// The route levels' objectives: one child of this object per level (numbered from the first level),
// each holding a "StartPosition" and the level's waypoint objects. At set-up only the stored level's
// child is shown and its first waypoint appears; enableNextObjective shows the next one. It also hands
// out the level's objective sentences one at a time.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class HudCameraScript;

class LevelController : public engine::Component {
public:
    /// Route flags read by the route map.
    bool isFuelComplete = false;
    bool isRepairDone = false;
    bool isSleepDone = false;
    bool isStartDone = false;
    bool isEndDone = false;
    /// The objective sentences of the current level, in the order they are handed out.
    std::vector<std::string> texts;
    int textArrayLength = 0;
    /// Index of the sentence handed out last; -1 before the first.
    int currentTextIndex = -1;
    /// True once no waypoint is left to show.
    bool isComplete = false;
    /// Number of waypoints collected for the current level.
    int waypointsLength = 0;
    /// Index of the waypoint shown now.
    int waypointIndex = 0;
    /// The current level's waypoints, in child order.
    std::vector<engine::Ref<engine::SceneObject>> wayPoints;
    /// One flag per level (1 or 0).
    std::vector<int> loadingLevels;
    std::vector<engine::Ref<engine::SceneObject>> truckLocations;
    /// The children of this object, one per level.
    std::vector<engine::Ref<engine::SceneObject>> levels;
    std::vector<std::vector<std::string>> levelDetails;
    std::vector<std::vector<std::string>> levelTexts;
    std::vector<engine::Ref<engine::SceneObject>> trucks;
    /// The HUD camera's object; the HUD controller is looked up on it at set-up.
    engine::Ref<engine::SceneObject> hudCamera;
    engine::Ref<HudCameraScript> hudCameraScript;
    /// The stored "Level" (1-based; 0 is the free-mode level, which has no level child).
    int currentLevel = 0;
    engine::Ref<engine::SceneObject> endStop;
    bool firstTimeSet = false;

    void onCreate() override;
    void onReady() override;
    void onFrame() override;

    void initLevels();
    void initTexts();
    void enableNextObjective();
    engine::Ref<engine::SceneObject> getCurrentWaypoint();
    std::string getNextText();
    std::string getCurrentText();
    void activateEndStop() {}
    void activateNextLevel() {}

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<LevelController>& t);
};

} // namespace game
