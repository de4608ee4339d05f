// Missing references: every scene of the build list, with one reference field of one component cleared at
// a time in the scene text, loads and runs headless without a crash, and the log names each missing
// reference once instead of repeating it every frame.
//
// Which JSON values are references comes from the registered field types (object, component and asset
// references, list elements, fields of records, nested), so new scenes and classes are covered without
// touching this file. The cases are spread over a fixed number of shards, each its own test (and ctest
// entry), so they run in parallel.
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "game/GameTypes.h"
#include "tests/support/GameScenes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int kShards = 16;
/// Frames each case runs: five seconds at the fixed step, long enough for start-up routines and the
/// first per-frame uses of every reference. A gameplay scene's briefing is begun after the first
/// second, so what it holds back (the gun seat, the enemies, the HUD) runs too.
constexpr int kFrames = 300;
constexpr int kFramesBeforeBegin = 60;
/// New log lines a single cleared reference may cause (its own line, plus a few knock-on effects).
constexpr std::size_t kMaxNewLines = 6;

struct Case {
    std::string scene;
    Json::json_pointer where; ///< the reference value inside the scene file
    std::string what;         ///< "Object/Path Type.field[2]" for messages
};

struct SceneText {
    std::string name;
    Json json;
};

/// The registered fields of one component type or record: name -> (address in a scratch value, type).
struct FieldSet : engine::FieldVisitor {
    std::map<std::string, std::pair<void*, const engine::TypeDesc*>> fields;
    void visit(const char* name, void* value, const engine::TypeDesc& type) override {
        fields[name] = {value, &type};
    }
};

bool isRef(engine::FieldKind k) {
    return k == engine::FieldKind::ObjectRef || k == engine::FieldKind::ComponentRef ||
           k == engine::FieldKind::AssetRef;
}

/// Adds a case for every non-null reference inside `value`, whose registered type is `type`; `scratch`
/// is a value of that type (lists are grown to one element to learn their element's record fields).
void collect(const Json& value, const engine::TypeDesc& type, void* scratch, const Json::json_pointer& at,
             const std::string& what, const std::string& scene, std::vector<Case>& out) {
    if (isRef(type.kind)) {
        if (!value.is_null()) out.push_back({scene, at, what});
    } else if (type.kind == engine::FieldKind::List && value.is_array() && type.element) {
        type.listResize(scratch, 1);
        void* element = type.listAt(scratch, 0);
        for (std::size_t i = 0; i < value.size(); ++i)
            collect(value[i], *type.element, element, at / i, what + "[" + std::to_string(i) + "]", scene, out);
    } else if (type.kind == engine::FieldKind::Record && value.is_object() && type.visitRecord) {
        FieldSet record;
        type.visitRecord(scratch, record);
        for (const auto& [key, v] : value.items()) {
            auto it = record.fields.find(key);
            if (it != record.fields.end())
                collect(v, *it->second.second, it->second.first, at / key, what + "." + key, scene, out);
        }
    }
}

void collectObject(const Json& node, const Json::json_pointer& at, const std::string& parentPath,
                   const std::string& scene, std::vector<Case>& out) {
    if (!node.is_object() || node.contains("include")) return;
    const std::string name = node.value("name", "");
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const Json& components = node.contains("components") ? node["components"] : Json::array();
    for (std::size_t c = 0; c < components.size(); ++c) {
        const Json& component = components[c];
        const engine::TypeInfo* info = engine::TypeRegistry::instance().find(component.value("type", ""));
        if (!info || !info->visitFields) continue;
        std::unique_ptr<engine::Component> scratch(info->create());
        FieldSet fields;
        info->visitFields(*scratch, fields);
        for (const auto& [key, v] : component.items()) {
            auto it = fields.fields.find(key);
            if (it == fields.fields.end()) continue;
            collect(v, *it->second.second, it->second.first, at / "components" / c / key,
                    path + " " + info->name + "." + key, scene, out);
        }
    }
    const Json& children = node.contains("children") ? node["children"] : Json::array();
    for (std::size_t i = 0; i < children.size(); ++i) collectObject(children[i], at / "children" / i, path, scene, out);
}

/// The scene files of the build list that exist yet: under assets/scenes/, or generated at build time.
std::vector<SceneText> buildListScenes() {
    std::vector<SceneText> scenes;
    std::string text;
    const std::string root = GUNRAIL_SOURCE_DIR;
    if (!engine::SceneFiles::readFile(root + "/assets/build.json", text)) return scenes;
    const Json buildList = Json::parse(text);
    for (const Json& name : buildList.at("scenes")) {
        const std::string n = name.get<std::string>();
        std::string sceneText;
        if (!engine::SceneFiles::readFile(root + "/assets/scenes/" + n + ".json", sceneText) &&
            !engine::SceneFiles::readFile(std::string(GUNRAIL_GENERATED_DIR) + "/scenes/" + n + ".json", sceneText)) {
            std::cout << "[ SKIPPED  ] scene '" << n << "': no scene file yet\n";
            continue;
        }
        Json json = Json::parse(sceneText, nullptr, false);
        if (json.is_discarded()) {
            std::cout << "[ SKIPPED  ] scene '" << n << "': not valid JSON\n";
            continue;
        }
        scenes.push_back({n, std::move(json)});
    }
    return scenes;
}

struct Outcome {
    bool loaded = false;
    std::string error;
    std::vector<std::string> lines; ///< log lines from the load and the frames
};

Outcome run(const std::string& scene, const Json& json) {
    testing_support::TestWorld world;
    engine::Resources::setRoots({std::string(GUNRAIL_SOURCE_DIR) + "/assets", GUNRAIL_BAKED_DIR});
    engine::SceneFiles::registerTemplateLoader();
    engine::Log::clearCaptured();
    Outcome o;
    o.loaded = world.loadSceneText(scene, json.dump(), &o.error);
    if (o.loaded) {
        world.frame(kFramesBeforeBegin);
        testing_support::beginRide();
        world.frame(kFrames - kFramesBeforeBegin);
    }
    o.lines = world.log.lines();
    return o;
}

class MissingReferenceTest : public ::testing::TestWithParam<int> {
  protected:
    // Both layers' types, before the scenes are walked: engine components hold references too.
    void SetUp() override {
        engine::registerEngineTypes();
        game::registerGameTypes();
    }
};

TEST_P(MissingReferenceTest, ClearedReferencesNeitherCrashNorFloodTheLog) {
    const std::vector<SceneText> scenes = buildListScenes();
    std::vector<Case> cases;
    for (const SceneText& s : scenes) {
        const Json& objects = s.json.contains("objects") ? s.json["objects"] : Json::array();
        for (std::size_t i = 0; i < objects.size(); ++i)
            collectObject(objects[i], Json::json_pointer("/objects") / i, "", s.name, cases);
    }
    std::map<std::string, std::vector<std::string>> baseline; // per scene that loads as it stands
    int ran = 0;
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < cases.size(); i += kShards) {
        const Case& c = cases[i];
        const SceneText* scene = nullptr;
        for (const SceneText& s : scenes)
            if (s.name == c.scene) scene = &s;
        if (!baseline.count(c.scene)) {
            Outcome plain = run(c.scene, scene->json);
            if (!plain.loaded) {
                std::cout << "[ SKIPPED  ] scene '" << c.scene << "' does not load yet: " << plain.error << "\n";
            }
            baseline[c.scene] = plain.loaded ? plain.lines : std::vector<std::string>{"\x01not loaded"};
        }
        const std::vector<std::string>& plainLines = baseline[c.scene];
        if (!plainLines.empty() && plainLines.front() == "\x01not loaded") continue;

        Json cleared = scene->json;
        cleared[c.where] = nullptr;
        const Outcome o = run(c.scene, cleared);
        ++ran;
        // A scene that refuses a null reference at load fails cleanly with a message: that is survival too.
        if (!o.loaded) continue;
        std::map<std::string, int> fresh;
        for (const std::string& line : o.lines)
            if (std::find(plainLines.begin(), plainLines.end(), line) == plainLines.end()) ++fresh[line];
        std::size_t total = 0;
        for (const auto& [line, n] : fresh) {
            total += static_cast<std::size_t>(n);
            EXPECT_EQ(n, 1) << c.scene << ": " << c.what << " cleared: logged " << n << " times: " << line;
        }
        EXPECT_LE(total, kMaxNewLines) << c.scene << ": " << c.what << " cleared: " << total << " new log lines";
    }
    std::cout << "shard " << GetParam() << ": " << ran << " of " << cases.size() << " cleared references run\n";
}

INSTANTIATE_TEST_SUITE_P(Shard, MissingReferenceTest, ::testing::Range(0, kShards));

} // namespace
