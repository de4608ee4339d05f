#pragma once
// A traffic car: accelerates toward its current waypoint and slows down while its forward rays see an
// obstacle ("Hardle", "Truck") or after it enters a signal zone ("signal").
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class WayPointsCSharp : public engine::Component {
public:
    /// Speed gain per frame is accel * accel (units per second).
    float accel = 0.8f;
    /// Speed factor per frame while slowing.
    float inertia = 0.9f;
    /// Top speed, units per second.
    float speedLimit = 10.0f;
    /// At or below this speed, slowing ends in a stop.
    float minSpeed = 1.0f;
    /// Turning rate toward the waypoint, per second.
    float rotationDamping = 6.0f;
    bool smoothRotation = true;
    /// Parent of the waypoints, read by loadTargets().
    engine::Ref<engine::SceneObject> targetPoints;
    std::vector<engine::Ref<engine::SceneObject>> waypoints;
    /// Units per second.
    float currentSpeed = 0.0f;
    /// 0 accelerate, 1 slow down.
    int functionState = 0;
    engine::Ref<engine::SceneObject> waypoint;
    int WPindexPointer = 0;

    void onFrame() override;

    /// Fills entry i of `waypoints` with child i of `targetPoints`.
    void loadTargets();
    void Accell();
    void Slow();
    void Stop();
    /// Applies the obstacle probe's result: the tags hit by the three forward rays (empty: no hit).
    void applyProbe(const std::vector<std::string>& hitTags);
    /// Entering a trigger of the given tag: a "signal" zone slows the car and moves on one waypoint.
    void enterZone(const std::string& tag);
    void onTriggerBegin(engine::Collider& other) override;

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<WayPointsCSharp>& t);

private:
    /// Tags hit by the three probe rays this frame.
    std::vector<std::string> castProbes();
};

} // namespace game
