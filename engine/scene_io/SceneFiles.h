#pragma once
// Where scenes and templates live under the asset roots: build.json (the scene names in build order,
// index 0 the start scene), scenes/<Name>.json and templates/<Path>.json.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneFiles {
  public:
    /// Registers the "template" asset kind (files parsed once and cached) and makes the scene manager
    /// load scenes from scenes/<Name>.json. Call after the component types are registered.
    static void install();
    static void registerTemplateLoader();

    /// Reads build.json from the asset roots into the scene manager's build list.
    static bool loadBuildList(std::string* error = nullptr);
    /// build.json is {"scenes": ["Start", ...]}; names are unique and non-empty.
    static bool parseBuildList(std::string_view text, const std::string& file, std::vector<std::string>& out,
                               std::string& error);

    /// The scene loader: builds scenes/<name>.json into the scene being loaded; false (logged) on error.
    static bool loadScene(const std::string& name, std::string* error = nullptr);

    /// Reads a whole file; false when it cannot be read.
    static bool readFile(const std::string& path, std::string& out);
};

} // namespace engine
