#pragma once
#include <string>

#include "engine/physics/Collider.h"

namespace engine {

template <class T> class MethodTable;

/// The triangles of a primitive mesh ("Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad", any case)
/// in the object's own frame. On a dynamic body the mesh's convex hull collides.
class MeshCollider : public Collider {
  public:
    std::string mesh = "Cube";

    void fields(FieldVisitor& v);
    static void methods(MethodTable<MeshCollider>& t);

  protected:
    bool makeShape(ColliderShape& out, std::string& why) const override;
    bool shapeMatches() const override { return mesh == builtMesh_; }

  private:
    /// The mesh name the world's shape was built from (makeShape runs before the world takes it).
    mutable std::string builtMesh_;
};

} // namespace engine
