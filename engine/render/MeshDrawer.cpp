/*
 * Resolves a mesh name to a primitive kind and caches the answer, so asking every frame costs one
 * string comparison. Enabling and disabling move the component in and out of the shared live list.
 */
#include "engine/render/MeshDrawer.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/LiveList.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool parseMeshKind(const std::string& name, MeshKind& out) {
    std::string n = name;
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF.
    // "Cube" and "CUBE" both match "cube".
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const std::pair<const char*, MeshKind> kinds[] = {
        {"cube", MeshKind::Cube},         {"sphere", MeshKind::Sphere}, {"cylinder", MeshKind::Cylinder},
        {"capsule", MeshKind::Capsule},   {"plane", MeshKind::Plane},   {"quad", MeshKind::Quad}};
    for (const auto& [text, kind] : kinds)
        if (n == text) {
            out = kind;
            return true;
        }
    // `out` keeps its earlier value here, so callers must test the result.
    return false;
}

bool MeshDrawer::meshKind(MeshKind& out) {
    if (mesh != parsedName_) {
        // Remembering the name even when parsing fails limits the warning to once per change of
        // `mesh`. An unknown name leaves the former kind in `kind_`, so only `known_` tells
        // whether it is valid.
        parsedName_ = mesh;
        known_ = parseMeshKind(mesh, kind_);
        if (!known_) Log::warn(str(describe(), ": unknown mesh \"", mesh, "\"; nothing is drawn"));
    }
    out = kind_;
    return known_;
}

void MeshDrawer::fields(FieldVisitor& v) {
    FIELD(v, mesh);
    FIELD(v, color);
    FIELD(v, texture);
    FIELD(v, lit);
}

void MeshDrawer::methods(MethodTable<MeshDrawer>& t) {
    METHOD(t, setMesh);
    METHOD(t, setColor);
}

void MeshDrawer::onEnabled() { liveList<MeshDrawer>().add(this); }
void MeshDrawer::onDisabled() { liveList<MeshDrawer>().remove(this); }
void MeshDrawer::onEngineDetach() { liveList<MeshDrawer>().remove(this); }
MeshDrawer::~MeshDrawer() { liveList<MeshDrawer>().remove(this); }

} // namespace engine
