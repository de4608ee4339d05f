#pragma once
// The garbage truck's unloading sequence, one phase at a time: lower the bin lifter, open the rear
// shutter, then lower the tipping body. All three are requested at start, so it runs by itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class GarbageTruckAnimation : public engine::Component {
public:
    engine::Ref<engine::SceneObject> lifter;
    engine::Ref<engine::SceneObject> shutter;
    engine::Ref<engine::SceneObject> body;
    /// Lifter speed, degrees per second.
    float lifterAngle = 0.0f;
    /// Shutter speed, degrees per second.
    float shutterAngle = 0.0f;
    /// Body speed, degrees per second.
    float truckBodyAngle = 0.0f;
    bool lowerLifterStand = false;
    bool lifterStandLowered = false;
    bool lowerShutter = false;
    bool shutterLowered = false;
    bool lowerTruckBody = false;
    bool truckBodyLowered = false;

    void onReady() override;
    void onFrame() override;

    void lowerTrashCanStand();
    void openShutter();
    void lowerTrucksBody();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<GarbageTruckAnimation>& t);
};

} // namespace game
