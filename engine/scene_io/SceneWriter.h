#pragma once
// Writes scenes and object trees back in the file format the reader takes: registered fields by name,
// references as paths, Euler angles as they were read unless the rotation changed since. Loading what
// it writes gives equal fields.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace engine {

class SceneWriter {
  public:
    /// {"objects": [...]} for every root of the scene, in order.
    static std::string writeScene(const Scene& scene);
    /// One object tree (template form). Paths inside start at `root`.
    static std::string writeObject(const SceneObject& root);
    /// Writes to a file; false (logged) when it cannot be written.
    static bool save(const std::string& text, const std::string& path);
};

} // namespace engine
