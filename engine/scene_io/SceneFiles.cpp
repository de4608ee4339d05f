/*
 * Finds scene, template and build-list files under the asset roots, reads them whole and hands the
 * text on: templates become node trees through the resource loader, scenes are built into objects,
 * and the build list goes to the scene manager. Messages name a file by its relative path rather
 * than by the place where it was found. Failures come back as false or null, and the build list is
 * replaced only after the whole file has passed its checks. The loaders must be installed before
 * templates or scenes are requested by name.
 */
#include "engine/scene_io/SceneFiles.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/JsonReader.h"
#include "engine/scene_io/SceneReader.h"
#include "engine/scene_io/Template.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace engine {
namespace {
void report(const std::string& message, std::string* error) {
    Log::error(message);
    if (error) *error = message;
}
} // namespace

bool SceneFiles::readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // An empty file is a success with empty text: inserting nothing sets the fail bit on s, not on
    // in. The JSON parser then refuses it as an empty document. On failure out is left untouched.
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(s).str();
    return true;
}

void SceneFiles::registerTemplateLoader() {
    Resources::registerLoader<Template>("template", [](const std::string& path) -> std::unique_ptr<Asset> {
        const std::string relative = "templates/" + path + ".json";
        const std::string file = Resources::findFile("templates/" + path, {".json"});
        // A missing file gives null without a log line here; an unreadable or malformed one is
        // logged before null is returned.
        if (file.empty()) return nullptr;
        std::string text;
        if (!readFile(file, text)) {
            Log::error(relative + ":1: cannot read the file");
            return nullptr;
        }
        auto t = std::make_unique<Template>();
        t->file = relative;
        std::string error;
        if (!parseJson(text, relative, t->root, error)) {
            Log::error(error);
            return nullptr;
        }
        return t;
    });
}

void SceneFiles::install() {
    registerTemplateLoader();
    // The error pointer is left out, so a scene loaded through the manager reports its failure in
    // the log alone.
    SceneManager::setLoader([](const std::string& name) { return loadScene(name); });
}

bool SceneFiles::parseBuildList(std::string_view text, const std::string& file, std::vector<std::string>& out,
                                std::string& error) {
    JsonNode doc;
    if (!parseJson(text, file, doc, error)) return false;
    auto fail = [&](const JsonNode& at, const std::string& message) {
        error = file + ":" + std::to_string(at.line) + ": " + message;
        return false;
    };
    if (!doc.isObject()) return fail(doc, "build list is {\"scenes\": [names]}");
    const JsonNode* scenes = nullptr;
    for (const JsonNode& m : doc.items) {
        if (m.key == "scenes")
            scenes = &m;
        else
            return fail(m, "unknown build list key \"" + m.key + "\" (scenes)");
    }
    if (!scenes) return fail(doc, "build list without \"scenes\"");
    if (!scenes->isArray()) return fail(*scenes, "\"scenes\" must be an array of names");
    if (scenes->items.empty()) return fail(*scenes, "the build list names no scene");
    std::vector<std::string> names;
    for (const JsonNode& n : scenes->items) {
        if (!n.isString() || n.text.empty()) return fail(n, "a scene name is a non-empty string");
        // The name is checked together with the folder it will be joined to, since loadScene later
        // builds a path from it.
        if (!Resources::safeRelativePath("scenes/" + n.text))
            return fail(n, "scene name \"" + n.text + "\" is not a safe file name");
        for (const std::string& seen : names)
            if (seen == n.text) return fail(n, "scene \"" + n.text + "\" is listed twice");
        names.push_back(n.text);
    }
    // Names are collected aside and moved in at the end, so a bad entry leaves the caller's list
    // as it was.
    out = std::move(names);
    return true;
}

bool SceneFiles::loadBuildList(std::string* error) {
    const std::string file = Resources::findFile("build", {".json"});
    std::string text, message;
    if (file.empty() || !readFile(file, text)) {
        report("build.json:1: cannot read the build list", error);
        return false;
    }
    std::vector<std::string> names;
    if (!parseBuildList(text, "build.json", names, message)) {
        report(message, error);
        return false;
    }
    SceneManager::setBuildList(std::move(names));
    return true;
}

bool SceneFiles::loadScene(const std::string& name, std::string* error) {
    const std::string relative = "scenes/" + name + ".json";
    const std::string file = Resources::findFile("scenes/" + name, {".json"});
    std::string text;
    if (file.empty() || !readFile(file, text)) {
        report(relative + ":1: cannot read the scene file", error);
        return false;
    }
    return SceneReader::buildScene(text, relative, error);
}

} // namespace engine
