#pragma once
// Draws one primitive mesh ("cube", "sphere", "cylinder", "capsule", "plane", "quad") at its object's
// transform with a colour, an optional texture and lit or unlit shading.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/RenderTypes.h"

#include <string>

namespace engine {

class Sprite;
template <class T> class MethodTable;

class MeshDrawer : public Component {
public:
    /// Mesh kind by name; an unknown name is logged once and draws nothing.
    std::string mesh = "cube";
    Color color;
    Ref<Sprite> texture;
    bool lit = true;

    void setMesh(const std::string& name) { mesh = name; }
    void setColor(Color c) { color = c; }
    /// The parsed mesh kind; false when the name is not a primitive.
    bool meshKind(MeshKind& out);

    void fields(FieldVisitor& v);
    static void methods(MethodTable<MeshDrawer>& t);
    void onEnabled() override;
    void onDisabled() override;
    void onEngineDetach() override;
    ~MeshDrawer() override;

private:
    std::string parsedName_; // the name meshKind_ was parsed from, so parsing runs only on change
    MeshKind kind_ = MeshKind::Cube;
    bool known_ = true;
};

/// Parses a primitive mesh name (case-insensitive); false for anything else.
bool parseMeshKind(const std::string& name, MeshKind& out);

} // namespace engine
