/*
 * Turns a primitive's name into collision triangles: the name is matched without regard to case,
 * buildMesh makes that primitive's geometry, and its positions and indices are moved into a
 * ColliderShape. makeShape also records the name it worked from, and shapeMatches compares that
 * record with the current name to tell whether the shape is out of date.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Meshes.h"

namespace engine {
namespace {

// Letters are lowered one pair at a time, so "cUBE" matches "Cube". The size test must come first:
// std::equal takes no end for the second range and would read past a shorter one. The cast to
// unsigned char matters because std::tolower is undefined for negative char values.
bool sameName(const std::string& a, const char* b) {
    const std::string lower(b);
    return a.size() == lower.size() && std::equal(a.begin(), a.end(), lower.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool meshKindFromName(const std::string& name, MeshKind& out) {
    static const std::array<std::pair<const char*, MeshKind>, 6> kinds{{{"Cube", MeshKind::Cube},
                                                                        {"Sphere", MeshKind::Sphere},
                                                                        {"Cylinder", MeshKind::Cylinder},
                                                                        {"Capsule", MeshKind::Capsule},
                                                                        {"Plane", MeshKind::Plane},
                                                                        {"Quad", MeshKind::Quad}}};
    for (auto& [n, k] : kinds)
        if (sameName(name, n)) {
            out = k;
            return true;
        }
    return false;
}

} // namespace

void MeshCollider::fields(FieldVisitor& v) {
    Collider::fields(v);
    FIELD(v, mesh);
}

void MeshCollider::methods(MethodTable<MeshCollider>& t) {
    METHOD(t, attachedRigidBody);
    METHOD(t, isInWorld);
}

bool MeshCollider::makeShape(ColliderShape& out, std::string& why) const {
    builtMesh_ = mesh; // a bad name is reported once, not at every step
    MeshKind kind;
    // kind has no value until the lookup succeeds, so the failure path must return before it is
    // read.
    if (!meshKindFromName(mesh, kind)) {
        why = str("unknown mesh \"", mesh, "\" (Cube, Sphere, Cylinder, Capsule, Plane or Quad)");
        return false;
    }
    const MeshGeometry g = buildMesh(kind);
    std::vector<glm::vec3> vertices;
    vertices.reserve(g.vertices.size());
    for (const MeshVertex& v : g.vertices)
        vertices.emplace_back(v.x, v.y, v.z);
    std::vector<std::uint32_t> indices(g.indices.begin(), g.indices.end());
    out = ColliderShape::mesh(std::move(vertices), std::move(indices));
    return true;
}

} // namespace engine
