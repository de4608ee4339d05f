#pragma once
// The route checklist: shows the items of the stops the stored level uses, and swaps each reached
// stop's picture for its ticked picture (the HUD controller's route flags tell which are reached).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class HudCameraScript;

class CheckListScript : public engine::Component {
public:
    // Checklist items, each with a sprite drawer.
    engine::Ref<engine::SceneObject> startingPosition;
    engine::Ref<engine::SceneObject> endingPosition;
    engine::Ref<engine::SceneObject> gasStation;
    engine::Ref<engine::SceneObject> sleepingPoint;
    engine::Ref<engine::SceneObject> repairShop;
    /// The object named "Hud Camera".
    engine::Ref<engine::SceneObject> hudCameraObj;
    engine::Ref<HudCameraScript> hudScript;

    void onReady() override;
    void onFrame() override;

    /// Shows the items that the stored level uses.
    void setCheckList();
    /// Gives every reached stop's item its ticked picture.
    void checkListPoints();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<CheckListScript>& t);
};

} // namespace game
