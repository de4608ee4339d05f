/*
 * Builds vertex and index lists for the primitive shapes and gives the matching radius around the
 * origin. buildMesh starts from empty geometry and appends parts to it: flat faces through
 * addQuad, round sides through addRevolution, caps through addDisc. Each helper first notes how
 * many vertices exist and offsets its indices by that, so parts can be combined in one mesh. A
 * change to a shape's size in buildMesh needs the same change in meshBoundingRadius.
 */
#include "engine/render/Meshes.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// Facet counts: low enough for the flat-shaded look, high enough to read as round.
constexpr int kSegments = 16;
// Must stay even: the capsule gives kRings / 2 rings to each hemisphere, and an odd count would
// carry the last ring past the pole.
constexpr int kRings = 10;

// The face looks along right × up, so the order of the two edges decides which side is the front.
// For example, right (1, 0, 0) and up (0, 1, 0) face +Z.
void addQuad(MeshGeometry& g, glm::vec3 origin, glm::vec3 right, glm::vec3 up) {
    const auto base = static_cast<std::uint16_t>(g.vertices.size());
    const glm::vec3 c[4] = {origin, origin + right, origin + right + up, origin + up};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) g.vertices.push_back({c[i].x, c[i].y, c[i].z, uv[i][0], uv[i][1]});
    for (int i : {0, 1, 2, 0, 2, 3}) g.indices.push_back(static_cast<std::uint16_t>(base + i));
}

// A surface of revolution around Y: profile(t) gives (radius, y) for t in 0..1, bottom to top.
template <class Profile> void addRevolution(MeshGeometry& g, int rings, Profile profile) {
    const auto base = static_cast<std::uint16_t>(g.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const glm::vec2 p = profile(t);
        // The last column repeats the first one's position with u = 1 instead of 0; sharing one
        // vertex would squeeze the whole texture backwards into the final facet.
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
            // Sine is negated on z so that the index order below winds counter-clockwise seen from
            // outside.
            g.vertices.push_back({p.x * std::cos(a), p.y, -p.x * std::sin(a),
                                  static_cast<float>(s) / kSegments, 1.0f - t});
        }
    }
    const int row = kSegments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            // a and b lie on the lower ring, c and d directly above them. At a pole one ring
            // shrinks to a point, so one of the two triangles has no area.
            const int a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // Indices are 16-bit; the largest mesh here, the capsule, has 12 × 17 = 204 vertices.
            for (int i : {a, b, d, a, d, c}) g.indices.push_back(static_cast<std::uint16_t>(base + i));
        }
    }
}

void addDisc(MeshGeometry& g, float y, float radius, bool facingUp) {
    const auto centre = static_cast<std::uint16_t>(g.vertices.size());
    g.vertices.push_back({0, y, 0, 0.5f, 0.5f});
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
        const float c = std::cos(a), sn = std::sin(a);
        g.vertices.push_back({radius * c, y, -radius * sn, 0.5f + 0.5f * c, 0.5f - 0.5f * sn});
    }
    for (int s = 0; s < kSegments; ++s) {
        const auto a = static_cast<std::uint16_t>(centre + 1 + s), b = static_cast<std::uint16_t>(a + 1);
        // Rim vertices run counter-clockwise seen from above, so a downward disc swaps two
        // corners.
        if (facingUp) g.indices.insert(g.indices.end(), {centre, a, b});
        else g.indices.insert(g.indices.end(), {centre, b, a});
    }
}
} // namespace

MeshGeometry buildMesh(MeshKind kind) {
    MeshGeometry g;
    switch (kind) {
    case MeshKind::Cube: {
        const float h = 0.5f;
        addQuad(g, {-h, -h, h}, {1, 0, 0}, {0, 1, 0});   // +Z
        addQuad(g, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0});  // -Z
        addQuad(g, {h, -h, h}, {0, 0, -1}, {0, 1, 0});   // +X
        addQuad(g, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0});  // -X
        addQuad(g, {-h, h, h}, {1, 0, 0}, {0, 0, -1});   // +Y
        addQuad(g, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1});  // -Y
        break;
    }
    case MeshKind::Sphere:
        addRevolution(g, kRings, [](float t) {
            const float a = kPi * (t - 0.5f);
            return glm::vec2(0.5f * std::cos(a), 0.5f * std::sin(a));
        });
        break;
    case MeshKind::Cylinder:
        addRevolution(g, 1, [](float t) { return glm::vec2(0.5f, -1.0f + 2.0f * t); });
        addDisc(g, 1.0f, 0.5f, true);
        addDisc(g, -1.0f, 0.5f, false);
        break;
    case MeshKind::Capsule:
        // Two hemispheres of radius 0.5 joined by a straight section from y = -0.5 to 0.5.
        addRevolution(g, kRings + 1, [](float t) {
            // With kRings = 10 the profile has 11 steps: rings 0 to 5 form the lower hemisphere
            // and 6 to 11 the upper. Rings 5 and 6 both have radius 0.5, at y = -0.5 and 0.5, and
            // the step between them is the straight side.
            const int half = kRings / 2;
            const float step = t * static_cast<float>(kRings + 1);
            if (step <= static_cast<float>(half)) {
                const float a = kPi * 0.5f * (step / static_cast<float>(half) - 1.0f);
                return glm::vec2(0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a));
            }
            const float a = kPi * 0.5f * ((step - static_cast<float>(half) - 1.0f) / static_cast<float>(half));
            return glm::vec2(0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        });
        break;
    case MeshKind::Plane:
        addQuad(g, {-5, 0, 5}, {10, 0, 0}, {0, 0, -10});
        break;
    case MeshKind::Quad:
        addQuad(g, {0.5f, -0.5f, 0}, {-1, 0, 0}, {0, 1, 0});
        break;
    }
    return g;
}

float meshBoundingRadius(MeshKind kind) {
    switch (kind) {
    case MeshKind::Cube: return 0.8660254f;      // half the cube's diagonal
    case MeshKind::Sphere: return 0.5f;
    case MeshKind::Cylinder: return 1.118034f;   // sqrt(0.5² + 1²)
    case MeshKind::Capsule: return 1.0f;
    case MeshKind::Plane: return 7.0710678f;     // half the plane's diagonal
    case MeshKind::Quad: return 0.7071068f;
    }
    // Reached only for a value outside the enumeration, for which buildMesh returns empty
    // geometry.
    return 1.0f;
}

} // namespace engine
