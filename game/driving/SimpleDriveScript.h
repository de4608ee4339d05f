#pragma once
// The drivable truck: turns throttle, steering, brake and the engine switch into wheel-collider torques
// and steer angles every frame, moves the centre of mass forward while braking, spins the visible
// wheels with their colliders, and offers the brake, sound and level-end operations for on-screen
// controls and animation events. Wheel roles by index: 0-1 steered front wheels, 2-3 and 6-7 braked
// axles, 4-5 driven axle, 8-9 a second driven axle on the trucks that have one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class SceneObject;
class FieldVisitor;
class RigidBody;
class WheelCollider;
class AudioSource;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class SimpleDriveScript : public engine::Component {
public:
    /// Wheel-collider holders, indexed by wheel role (see above).
    std::vector<engine::Ref<engine::SceneObject>> wheels;
    /// Visible wheel meshes, index for index with `wheels`.
    std::vector<engine::Ref<engine::SceneObject>> visibleWheels;
    /// Shown while the brake is set.
    engine::Ref<engine::SceneObject> tailLights;
    /// Motor torque per unit of throttle, newton-metres.
    float enginePower = 30.0f;
    /// Engine switch multiplying the torque: 0 off, 1 on.
    float engineStart = 0.0f;
    /// Motor torque worked out this frame, newton-metres.
    float power = 0.0f;
    /// Brake torque, newton-metres; above 0 means braking.
    float brake = 0.0f;
    /// Brake torque per kilogram of the truck's mass.
    float brakeValue = 0.05f;
    /// Steer angle of the front wheels, degrees.
    float steer = 0.0f;
    /// Revolutions per minute of wheel collider 1, refreshed each frame.
    float busSpeed = 0.0f;
    /// Throttle, -1..1.
    float accelerator = 0.0f;
    /// Result of the ground probe under the truck.
    engine::RaycastHit hit;
    /// Centre of mass (body frame) while not braking.
    glm::vec3 centerOfMass_{0.0f};
    /// Centre of mass (body frame) while braking.
    glm::vec3 centerOfMass_brake{0.0f};

    void onReady() override;
    void onFrame() override;

    void applyBreak();
    void releaseBreak();
    void playLifterSound();
    void stopLifterSound();
    void playReverseSound();
    void stopReverseSound();
    void playGarbageSound();
    void loadNextLevel();
    engine::Ref<engine::WheelCollider> GetCollider(int n);
    engine::Ref<engine::SceneObject> getWheel(int n);
    engine::Ref<engine::SceneObject> getVisibleWheel(int n);

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<SimpleDriveScript>& t);

private:
    /// Collider of wheel n, or null when the truck has no such wheel (shorter wheel lists are allowed).
    engine::WheelCollider* wheelAt(int n) const;
    engine::Ref<engine::RigidBody> rigidBody_;
    /// The truck's own sound player, added at set-up; every sound replaces its clip.
    engine::Ref<engine::AudioSource> audio_;
    /// Centre of mass in force; the value chosen this frame reaches the body next frame.
    glm::vec3 CenterOfMass_{0.0f};
};

} // namespace game
