#pragma once
// An upright capsule moved by game code: move() slides along walls, climbs ledges up to stepOffset and
// walks slopes up to slopeLimit. It is a collider too: rays hit it and triggers see it. The object's
// position follows at once; teleporting the transform moves the capsule at the next move or step.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

template <class T> class MethodTable;

class CharacterController : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.f;
    /// Capsule centre in the object's frame (unrotated), metres.
    glm::vec3 center{0.f, 1.f, 0.f};
    glm::vec3 localCenter() const override { return center; }
    /// Steepest walkable ground, degrees from horizontal.
    float slopeLimit = 45.f;
    /// Tallest ledge climbed without jumping, metres.
    float stepOffset = 0.3f;
    /// Gap kept between the capsule and what it touches, metres.
    float skinWidth = 0.02f;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<CharacterController>& t);

    /// Moves by `delta` world units; returns CollisionFlag bits.
    int move(glm::vec3 delta);
    /// Moves at `speed` (metres per second, y ignored) for this frame's time, falling under gravity;
    /// returns whether it stands on the ground afterwards.
    bool simpleMove(glm::vec3 speed);
    bool isGrounded() const;
    int collisionFlags() const;
    /// Speed of the last move, metres per second.
    glm::vec3 velocity() const { return velocity_; }

  protected:
    bool makeShape(ColliderShape& out, std::string& why) const override;
    void enterWorld() override;
    void leaveWorld() override;
    void syncToWorld(bool transformsOnly) override;

  private:
    CharacterDesc desc() const;
    void pullTransform();

    CharacterId character_;
    CharacterDesc applied_;
    /// Metres per second downwards gathered by simpleMove while airborne.
    float fallSpeed_ = 0.f;
    glm::vec3 velocity_{0.f};
};

} // namespace engine
