#pragma once
// A rigid body for its object. Colliders on the object and on its children (down to the next RigidBody)
// become parts of the body. A dynamic body moves its object's transform after each physics step; a
// kinematic one follows its transform (pushing dynamic bodies on the way) or kinematicMoveTo.
// The public fields are read and written like properties: changes reach the world at the next step,
// and velocity and angularVelocity are refreshed from the world after every step.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class FieldVisitor;
template <class T> class MethodTable;
class PhysicsSystem;
struct EventDelivery;

class RigidBody : public Component {
  public:
    /// Kilograms.
    float mass = 1.f;
    /// Metres per second, world space.
    glm::vec3 velocity{0.f};
    /// Radians per second about world axes.
    glm::vec3 angularVelocity{0.f};
    /// Per second: velocity decays as exp(-drag * t).
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    /// BodyConstraint bits (freeze position / rotation per world axis).
    int constraints = kFreezeNone;
    /// Centre of mass in the object's own frame, world units.
    glm::vec3 centerOfMass{0.f};

    void fields(FieldVisitor& v);
    static void methods(MethodTable<RigidBody>& t);

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// A force given in the object's own frame.
    void addRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    /// Kinematic bodies: reach the target by the end of the next step.
    void kinematicMoveTo(glm::vec3 position);
    void kinematicRotateTo(glm::quat rotation);
    bool isSleeping() const;
    /// World position and rotation of the body as the world has it.
    glm::vec3 bodyPosition() const;
    glm::quat bodyRotation() const;

    bool hasBody() const { return !id_.isNull(); }
    BodyId physicsId() const { return id_; }

    void onEnabled() override { enterWorld(); }
    void onDisabled() override { leaveWorld(); }
    void onEngineDetach() override { leaveWorld(); }

  private:
    friend class PhysicsSystem;
    friend struct EventDelivery;
    void enterWorld();
    void leaveWorld();
    /// Pushes changed fields and a moved transform into the world before a step.
    void syncToWorld();
    /// After a step: the pose into the transform, velocities into the fields.
    void readBack();
    void pushFields();

    BodyId id_;
    BodyDesc applied_;
    std::uint64_t syncedVersion_ = 0;
    /// Velocity at the start of the step, for contacts' relative velocity.
    glm::vec3 stepVelocity_{0.f};
    int registryIndex_ = -1;
};

} // namespace engine
