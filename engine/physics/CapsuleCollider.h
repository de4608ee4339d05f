#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

template <class T> class MethodTable;

/// A capsule around `center` along the object's X, Y or Z axis (`direction` 0, 1 or 2).
class CapsuleCollider : public Collider {
  public:
    glm::vec3 center{0.f};
    glm::vec3 localCenter() const override { return center; }
    float radius = 0.5f;
    /// Tip to tip, caps included; below 2 x radius the capsule is a sphere.
    float height = 2.f;
    /// Axis the capsule lies along: 0 = X, 1 = Y, 2 = Z.
    int direction = 1;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<CapsuleCollider>& t);

  protected:
    bool makeShape(ColliderShape& out, std::string& why) const override;
};

} // namespace engine
