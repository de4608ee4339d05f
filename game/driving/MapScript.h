#pragma once
// The route map: places a marker over each stop the stored level's layout uses, reveals the ending
// marker once the four errands are done, and hides the marker of every stop reached.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class HudCameraScript;
class LevelController;

class MapScript : public engine::Component {
public:
    // Map markers of the five stops.
    engine::Ref<engine::SceneObject> startingPosition;
    engine::Ref<engine::SceneObject> endingPosition;
    engine::Ref<engine::SceneObject> gasStation;
    engine::Ref<engine::SceneObject> sleepingPoint;
    engine::Ref<engine::SceneObject> repairShop;
    /// The object carrying the level controller.
    engine::Ref<engine::SceneObject> level;
    /// Found on `level` at set-up.
    engine::Ref<LevelController> lController;
    /// The ending marker has been revealed.
    bool isEndingEnabled = false;
    /// The object named "Hud Camera".
    engine::Ref<engine::SceneObject> hudCameraObj;
    engine::Ref<HudCameraScript> hudScript;

    void onReady() override;
    void onFrame() override;

    /// Places and shows the markers of the stored level's stops.
    void setMap();
    /// Reveals the ending marker when due and hides the markers of reached stops.
    void checkMapPoints();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<MapScript>& t);
};

} // namespace game
