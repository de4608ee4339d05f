// Scene loading against a plain JSON parse of the same bytes. The scene is generated here: 2,000
// objects in 20 groups, 4 components each, 2,000 references by path (each object's first mover points
// at the next object, forward in the file).
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene_io/SceneReader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// Each generated item carries two movers: the first refers to the next item by path, the second
// has a null target, so loading covers a resolved and an empty reference. The field names are also
// the JSON keys written by sceneBytes, so a rename has to be made in both places.
class BenchMover : public engine::Component {
  public:
    float speed = 0;
    int lane = 0;
    glm::vec3 offset{0};
    engine::Ref<engine::SceneObject> target;
    void fields(engine::FieldVisitor& v) {
        FIELD(v, speed);
        FIELD(v, lane);
        FIELD(v, offset);
        FIELD(v, target);
    }
};

class BenchLabel : public engine::Component {
  public:
    std::string label;
    bool flag = false;
    engine::Color tint;
    void fields(engine::FieldVisitor& v) {
        FIELD(v, label);
        FIELD(v, flag);
        FIELD(v, tint);
    }
};

constexpr int kGroups = 20;
constexpr int kPerGroup = 100;

// Has to spell the names just as sceneBytes writes them, since the references are found by this
// text: objectPath(3, 7) gives "Group 3/Item 7". Items are numbered from 0 within their group.
std::string objectPath(int g, int i) {
    return "Group " + std::to_string(g) + "/Item " + std::to_string(i);
}

// Built on the first call and kept until the program ends, so both benchmarks read the same bytes
// and their byte rates can be compared. Callers fetch it before their timed loop, which keeps the
// string building out of the figures.
const std::string& sceneBytes() {
    static const std::string text = [] {
        std::string s = "{\"objects\": [\n";
        for (int g = 0; g < kGroups; ++g) {
            // The separator goes in front of each element but the first, since JSON allows no
            // comma after the last one.
            s += std::string(g ? ",\n" : "") + "{\"name\": \"Group " + std::to_string(g) +
                 "\", \"children\": [\n";
            for (int i = 0; i < kPerGroup; ++i) {
                // Numbers the items across all groups and wraps at 2,000. Item 99 of group 0 gives
                // 100, which is "Group 1/Item 0"; item 99 of group 19 gives 0, so that last
                // reference alone points backward.
                const int next = (g * kPerGroup + i + 1) % (kGroups * kPerGroup);
                const std::string target = objectPath(next / kPerGroup, next % kPerGroup);
                s += std::string(i ? ",\n" : "") + "  {\"name\": \"Item " + std::to_string(i) +
                     "\", \"transform\": {\"position\": [" + std::to_string(i) + ", 0.5, " +
                     std::to_string(g) + "], \"rotation\": [0, " + std::to_string((i * 7) % 360) +
                     ", 0]},\n   \"components\": [\n"
                     "    {\"type\": \"BenchMover\", \"speed\": 12.5, \"lane\": " +
                     std::to_string(i % 3) + ", \"offset\": [0, 1.25, -2], \"target\": \"" + target +
                     "\"},\n"
                     "    {\"type\": \"BenchLabel\", \"label\": \"item " +
                     std::to_string(i) +
                     "\", \"flag\": true, \"tint\": [1, 0.5, 0.25, 1]},\n"
                     "    {\"type\": \"BenchMover\", \"speed\": 3, \"lane\": 1, \"offset\": [0, 0, 0], "
                     "\"target\": null},\n"
                     "    {\"type\": \"BenchLabel\", \"label\": \"tag\", \"flag\": false, \"tint\": [0, 0, "
                     "0, 1]}]}";
            }
            s += "]}";
        }
        s += "]}\n";
        return s;
    }();
    return text;
}

// The baseline for BM_SceneLoad. The document goes out of scope inside the loop, so freeing it is
// timed along with the parse.
void BM_JsonParse(benchmark::State& state) {
    const std::string& bytes = sceneBytes();
    for (auto _ : state) {
        nlohmann::json doc = nlohmann::json::parse(bytes);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

void BM_SceneLoad(benchmark::State& state) {
    auto& reg = engine::TypeRegistry::instance();
    // These names have to equal the "type" values in the generated text, and they are registered
    // before the first load looks them up.
    reg.add<BenchMover>("BenchMover");
    reg.add<BenchLabel>("BenchLabel");
    const std::string& bytes = sceneBytes();
    engine::SceneManager::setBuildList({"Bench"});
    // The loader ignores the requested name and builds from memory, so no file access is timed. It
    // stays set after this function returns; the captured text is static and outlives it.
    engine::SceneManager::setLoader(
        [&bytes](const std::string&) { return engine::SceneReader::buildScene(bytes, "Bench.json"); });
    for (auto _ : state) {
        if (!engine::SceneManager::loadNow("Bench")) {
            state.SkipWithError("the generated scene failed to load");
            break;
        }
        state.PauseTiming();
        engine::SceneManager::clearAll(); // the next load starts from an empty world, as at start-up
        engine::detail::world().startQueue.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    // Counts the group objects too: 20 * (100 + 1) = 2,020.
    state.counters["objects"] = kGroups * (kPerGroup + 1);
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
