// The busiest enemy level of the gameplay scene, headless: the generated Level_1 on level 10 (levelNo 9)
// with the train running and every enemy of the level switched on and firing at the player (range
// widened so none stops, the player kept alive so the level never ends), 600 frames at 1/60 s per
// iteration.
//   realtime_x  game seconds simulated per wall second (frames x fixed step / wall seconds)
//   frame_us    wall microseconds per frame; physics_us and render_us: the physics and render steps'
//               share per frame (render is idle headless, as in the app's headless run)
//   shots       enemy shots fired per iteration
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Scene.h"
#include "game/GameTypes.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameConstants.h"
#include "game/enemies/Enemy.h"
#include "game/ride/TrainController.h"
#include "game/weapons/JoyStickFPSController.h"

#include "bench/GameplayBench.h"
#include "tests/support/GameScenes.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

/// Releases the brake, keeps the player alive and sets every enemy of the level's group firing.
/// False when a part is missing.
/// Shots fired so far by the enemies of the level's group.
int shotsFired(int levelNo) {
    engine::SceneObject* group = engine::SceneObject::find("Enemies/Level" + std::to_string(levelNo + 1));
    int shots = 0;
    for (int i = 0; group && i < group->childCount(); ++i)
        if (auto* enemy = group->child(i)->getComponent<game::Enemy>()) shots += enemy->shotsFired();
    return shots;
}

bool armLevel(int levelNo) {
    game::TrainController* train = game::TrainController::Instance.get();
    game::JoyStickFPSController* player = game::JoyStickFPSController::Instance.get();
    engine::SceneObject* group = engine::SceneObject::find("Enemies/Level" + std::to_string(levelNo + 1));
    if (!train || !player || !group) return false;
    train->isStoped = false;
    player->playerHealth = 1 << 30;
    int armed = 0;
    for (int i = 0; i < group->childCount(); ++i) {
        auto* enemy = group->child(i)->getComponent<game::Enemy>();
        if (!enemy) continue;
        enemy->shootingRange = 1e6f;
        enemy->fire();
        ++armed;
    }
    return armed > 0;
}

void BM_Level10Frame(benchmark::State& state) {
    engine::Engine eng;
    bench_support::setUpGameplay(eng);
    double physicsSeconds = 0, renderSeconds = 0;
    bool measuring = false; // the set-up frame of each iteration is not counted
    // The fixed steps run between the services step and the UI step (none in some frames): physics
    // time is that span, which holds the components' physics steps, the world's step with its contacts
    // and triggers, the physics-step routines and the start pass of objects made in the frame before.
    Clock::time_point physicsStart, renderStart;
    eng.addSystem(engine::Phase::Services, [&] { physicsStart = Clock::now(); });
    eng.addSystem(engine::Phase::Ui, [&] {
        if (measuring) physicsSeconds += std::chrono::duration<double>(Clock::now() - physicsStart).count();
    });
    eng.addSystem(engine::Phase::Render, [&] { renderStart = Clock::now(); });
    eng.addSystem(engine::Phase::Audio, [&] { if (measuring) renderSeconds += std::chrono::duration<double>(Clock::now() - renderStart).count(); });
    constexpr int kFrames = 600;
    double wall = 0;
    std::int64_t frames = 0, shots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::GameConstants::levelNo = 9;
        const bool built = engine::SceneManager::loadNow("Level_1");
        // One frame runs every component's start step (the enemy manager switches the group on).
        if (built) {
            testing_support::beginRide(); // past the briefing: the enemies and the gun come in
            eng.runFrames(1);
        }
        const bool armed = built && armLevel(9);
        state.ResumeTiming();
        if (!armed) {
            state.SkipWithError("Level_1 could not be built with level 10's enemies");
            break;
        }
        const auto t0 = Clock::now();
        const int shotsBefore = shotsFired(9);
        measuring = true;
        eng.runFrames(kFrames);
        measuring = false;
        shots += shotsFired(9) - shotsBefore;
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        frames += kFrames;
    }
    if (frames == 0) return;
    const double perFrame = 1e6 / static_cast<double>(frames);
    state.counters["realtime_x"] = static_cast<double>(frames) * eng.fixedStep() / wall;
    state.counters["frame_us"] = wall * perFrame;
    state.counters["physics_us"] = physicsSeconds * perFrame;
    state.counters["render_us"] = renderSeconds * perFrame;
    // Enemy shots per iteration: every enemy keeps firing through the 600 frames.
    state.counters["shots"] = static_cast<double>(shots) * kFrames / static_cast<double>(frames);
    engine::SceneManager::setLoader(nullptr);
    eng.reset();
}
BENCHMARK(BM_Level10Frame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
