// Tween runner cost: many running move-to tweens advanced by one frame.
#include "engine/app/Engine.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The set-up loads an empty scene through a loader that only returns true, then gives each of the
// state.range(0) objects one tween. Only the Tween::update calls in the range loop are timed.
void BM_TweenUpdate(benchmark::State& state) {
    engine::Engine eng;
    eng.reset();
    engine::registerEngineTypes();
    engine::SceneManager::setBuildList({"Bench"});
    engine::SceneManager::setLoader([](const std::string&) { return true; });
    engine::SceneManager::loadNow("Bench");
    engine::Tween::clear();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = engine::SceneObject::create("T" + std::to_string(i));
        // Long enough never to finish while measured.
        engine::Tween::moveTo(o, {{"x", 1000.0f}, {"time", 1.0e7f}, {"easeType", "easeOutBack"}});
    }
    engine::Tween::update(1.0f / 60.0f); // starts them all
    for (auto _ : state) engine::Tween::update(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // kIsRate divides the number of tween updates by the elapsed time and kInvert turns that into
    // time per update. The stored value is in seconds: 100 iterations of 1,000 tweens in 0.01 s
    // give 1e-7, which is 100 ns.
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
    // Tweens, scenes and the loader are reached through static calls, not through eng, so they are
    // cleared by hand, the tweens before the objects they move.
    engine::Tween::clear();
    engine::SceneManager::clearAll();
    engine::SceneManager::setLoader(nullptr);
}
BENCHMARK(BM_TweenUpdate)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
