#pragma once
// A ray-suspended wheel on the body of the nearest RigidBody on its object or above it. The top of the
// suspension is at `center` in the wheel object's frame; the wheel hangs below it along the body's down.
// Torques and steering are read every physics step; a change of the geometry or spring rebuilds the wheel.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class FieldVisitor;
template <class T> class MethodTable;
class RigidBody;
class PhysicsSystem;

class WheelCollider : public Component {
  public:
    glm::vec3 center{0.f};
    /// Metres.
    float radius = 0.5f;
    /// Suspension travel, metres.
    float suspensionDistance = 0.3f;
    /// Newtons per metre of compression.
    float spring = 35000.f;
    /// Newton-seconds per metre.
    float damper = 4500.f;
    /// Kilograms (kept for game code; the ray model treats the wheel as massless).
    float mass = 20.f;
    /// Largest tyre force as a multiple of the wheel's load.
    float friction = 1.5f;
    /// Newton-metres driving the wheel forward (negative reverses).
    float motorTorque = 0.f;
    /// Newton-metres resisting rolling, >= 0.
    float brakeTorque = 0.f;
    /// Degrees about the body's up axis; positive turns towards the body's +X.
    float steerAngle = 0.f;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<WheelCollider>& t);

    /// Revolutions per minute, positive rolling forward; 0 without a body.
    float rpm() const;
    bool isGrounded() const;
    /// Centre of the wheel with its steering and spin; the object's own pose without a body.
    void getWorldPose(glm::vec3& position, glm::quat& rotation) const;
    glm::vec3 worldPosition() const;
    glm::quat worldRotation() const;
    Ref<RigidBody> attachedRigidBody() const { return body_; }

    void onEnabled() override { enterWorld(); }
    void onDisabled() override { leaveWorld(); }
    void onEngineDetach() override { leaveWorld(); }

  private:
    friend class PhysicsSystem;
    friend class RigidBody;
    WheelDesc desc() const;
    void enterWorld();
    void leaveWorld();
    /// Leaves the current body and joins the nearest live one (after a body came or went).
    void reattach();
    void syncToWorld();

    WheelId id_;
    Ref<RigidBody> body_;
    WheelDesc applied_;
    bool live_ = false;
    int registryIndex_ = -1;
};

} // namespace engine
