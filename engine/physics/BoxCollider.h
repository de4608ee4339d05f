#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

template <class T> class MethodTable;

/// A box around `center`, `size` edge lengths, both in the object's own (scaled) frame.
class BoxCollider : public Collider {
  public:
    glm::vec3 center{0.f};
    glm::vec3 localCenter() const override { return center; }
    glm::vec3 size{1.f};

    void fields(FieldVisitor& v);
    static void methods(MethodTable<BoxCollider>& t);

  protected:
    bool makeShape(ColliderShape& out, std::string& why) const override;
};

} // namespace engine
