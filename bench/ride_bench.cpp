// The ride of the gameplay scene, headless: the generated Level_1 built by the scene reader, on
// level 8 (levelNo 7), train running, 600 frames at 1/60 s per iteration.
//   realtime_x  game seconds simulated per wall second (frames x fixed step / wall seconds)
//   frame_us    wall microseconds per frame; physics_us and render_us: the physics and render steps'
//               share per frame (render is zero: nothing asks for a headless render)
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Scene.h"
#include "game/GameTypes.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "game/core/GameConstants.h"

#include "bench/GameplayBench.h"
#include "tests/support/GameScenes.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

void BM_RideSimulation(benchmark::State& state) {
    engine::Engine eng;
    bench_support::setUpGameplay(eng);
    double physicsSeconds = 0, renderSeconds = 0;
    // Physics runs once per fixed step (none in some frames): its time is from the frame's first step
    // to the UI step that follows all of them.
    Clock::time_point physicsStart, renderStart;
    bool physicsRan = false;
    eng.addSystem(engine::Phase::Physics, [&] {
        if (!physicsRan) physicsStart = Clock::now();
        physicsRan = true;
    });
    eng.addSystem(engine::Phase::Ui, [&] {
        if (physicsRan) physicsSeconds += std::chrono::duration<double>(Clock::now() - physicsStart).count();
        physicsRan = false;
    });
    eng.addSystem(engine::Phase::Render, [&] { renderStart = Clock::now(); });
    eng.addSystem(engine::Phase::Audio, [&] { renderSeconds += std::chrono::duration<double>(Clock::now() - renderStart).count(); });
    constexpr int kFrames = 600;
    double wall = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::GameConstants::levelNo = 7;
        const bool built = engine::SceneManager::loadNow("Level_1");
        if (built) testing_support::beginRide(); // the train rides from the briefing's begin
        state.ResumeTiming();
        if (!built) {
            state.SkipWithError("Level_1 could not be built");
            break;
        }
        const auto t0 = Clock::now();
        eng.runFrames(kFrames);
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        frames += kFrames;
    }
    const double perFrame = 1e6 / static_cast<double>(frames);
    state.counters["realtime_x"] = static_cast<double>(frames) * eng.fixedStep() / wall;
    state.counters["frame_us"] = wall * perFrame;
    state.counters["physics_us"] = physicsSeconds * perFrame;
    state.counters["render_us"] = renderSeconds * perFrame;
    engine::SceneManager::setLoader(nullptr);
    eng.reset();
}
BENCHMARK(BM_RideSimulation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
