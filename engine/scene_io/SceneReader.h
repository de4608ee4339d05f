#pragma once
// Builds objects from scene and template files. Strict: an unknown component type or field, a value of
// the wrong type, an unresolved reference, a path through two siblings of one name, a bound method
// that does not exist or an argument that does not fit fails with `file:line: message`, and nothing the
// build created stays.
//
// Building has two phases: every object and component is created and its plain fields are set; then
// every reference is resolved (so paths may point forward in the file) and every callback checked.
// Only then do the new roots take their active flags, which starts their lifecycle (at once for a
// clone in the running scene; after the load for a scene being staged by the scene manager).
//
// Scene file: {"objects": [object or include, ...]}
// Object:     {"name", "tag", "layer", "active", "transform": {"position", "rotation" (Euler degrees),
//              "scale"}, "components": [{"type": "Name", field: value, ...}], "children": [...]}
// Include:    {"include": "template:Persistent/Managers", "name"?, "active"?, "transform"?} clones a
//             template in place (allowed wherever an object is).
// References: object "A/B", component "A/B:Type" (or "A/B" for the first component that fits),
//             asset "kind:path" ("sprite:2D/Dialogs/Loading", "template:Enemies/Tank"), or null. Paths
//             start at a top-level object of the same file (a template's root for a template).
#include "engine/core/SceneObject.h"
#include "engine/scene_io/JsonReader.h"

#include <string>
#include <string_view>

namespace engine {

class SceneReader {
  public:
    /// Builds a scene file's objects into the scene being built (the staging scene during a load, the
    /// running scene otherwise). On failure logs the error, leaves nothing behind and returns false.
    static bool buildScene(std::string_view text, const std::string& file, std::string* error = nullptr);
    static bool buildScene(const JsonNode& document, const std::string& file, std::string* error = nullptr);

    /// Builds one object tree (template form) under `parent`; null on failure (logged).
    static SceneObject* buildObject(const JsonNode& root, const std::string& file, SceneObject* parent,
                                    std::string* error = nullptr);
};

} // namespace engine
