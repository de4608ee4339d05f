#pragma once
// Geometry of the primitive meshes (see MeshKind for their sizes), shared by every backend.
#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

struct MeshVertex {
    float x, y, z; ///< object space
    float u, v;    ///< v = 0 at the texture's top
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices; ///< triangles, counter-clockwise seen from outside
};

MeshGeometry buildMesh(MeshKind kind);
/// Radius of the sphere around the origin that contains the mesh, in object units.
float meshBoundingRadius(MeshKind kind);

} // namespace engine
