#pragma once
// The train of the gameplay scene: places it for the current level, feeds the engine's and the two
// bogies' route followers one speed and turning rate every frame (0 while braked), and fails the level
// as "TimeUp" once the engine heads for the level's end node.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class JoyStickFPSController;
class Way_Points;

class TrainController : public engine::Component {
public:
    /// A stop on the route: a node and how long to wait there.
    struct WayPointsStop {
        int index = 0;
        /// Seconds of game time.
        float waitTime = 0.0f;
        bool isVisited = false;
        bool isLast = false;
        int speed = 0;
        void fields(engine::FieldVisitor& v);
    };

    engine::Ref<Way_Points> engineWayPoint;
    engine::Ref<Way_Points> bogie1WayPoint;
    engine::Ref<Way_Points> bogie2WayPoint;
    /// Units per second: the scene's running speed until set-up, then this frame's speed (0 braked).
    float speed = 0.0f;
    /// Turning rate handed to the followers (fraction of the remaining turn per second).
    float turnSpeed = 0.0f;
    /// The running speed, copied from `speed` at set-up.
    float maxSpeed = 0.0f;
    /// The train is braked.
    bool isStoped = false;
    /// The node the engine heads for.
    int nodeIndex = 0;
    /// The node all three followers begin at.
    int startNodeIndex = 0;
    /// The player controller; its timesUp ends the level and its hudCameraScript is the HUD.
    engine::Ref<JoyStickFPSController> joyStickFpsController;
    /// Carries the player's gun position.
    engine::Ref<engine::SceneObject> playerPosition;
    /// The last carriage; the gun position rides on it, facing backwards, on level 6.
    engine::Ref<engine::SceneObject> lastBogie;
    bool isWaiting = false;
    std::vector<WayPointsStop> stopPoints;
    /// One start pose of the train per level, indexed by levelNo.
    std::vector<engine::Ref<engine::SceneObject>> startLocations;
    /// Start and end node per level.
    std::vector<int> startIndexes;
    std::vector<int> stopIndexes;
    int currentWayPointArrayIndex = 0;

    static engine::Ref<TrainController> Instance;

    void onCreate() override;
    void onFrame() override;

    void setLevelParameters();
    bool checkNodeStatus(int node);
    engine::Routine trainShouldWait(float time);

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<TrainController>& t);

private:
    /// Calls the HUD's hideWeaponSwitchButton through the player controller, when both exist.
    void hideWeaponSwitchButton(bool hide);
    /// levelNo has a row in the per-level tables.
    bool levelKnown_ = true;
    /// The levelNo the tables were set up for; a later change of levelNo (a script, a menu) does not
    /// move the end node of the ride under way.
    int level_ = 0;
    /// The missing player controller at the end node was logged already.
    bool loggedNoPlayer_ = false;
};

} // namespace game
