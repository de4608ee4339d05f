#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

template <class T> class MethodTable;

/// A sphere around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
  public:
    glm::vec3 center{0.f};
    glm::vec3 localCenter() const override { return center; }
    float radius = 0.5f;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<SphereCollider>& t);

  protected:
    bool makeShape(ColliderShape& out, std::string& why) const override;
};

} // namespace engine
