// The gameplay scene's busiest air level, headless: the generated Level_1 on level 5 (levelNo 4), with
// the train running, both helicopters and both planes flying their paths and every enemy of the level
// firing at the player (range widened, firing zones overridden, the player kept alive so the level never
// ends). The planes' homing missiles fly until they reach the player. 600 frames at 1/60 s per iteration.
//   realtime_x  game seconds simulated per wall second (frames x fixed step / wall seconds)
//   frame_us    wall microseconds per frame
//   shots       enemy shots fired per iteration (missiles included)
//   missiles    missiles in flight at the end of an iteration
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "game/GameTypes.h"
#include "game/core/GameConstants.h"
#include "game/enemies/Enemy.h"
#include "game/ride/TrainController.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/weapons/MissileScript.h"

#include "bench/GameplayBench.h"
#include "tests/support/GameScenes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevelNo = 4;

engine::SceneObject* group() { return engine::SceneObject::find("Enemies/Level" + std::to_string(kLevelNo + 1)); }

int shotsFired() {
    engine::SceneObject* g = group();
    int shots = 0;
    for (int i = 0; g && i < g->childCount(); ++i)
        if (auto* enemy = g->child(i)->getComponent<game::Enemy>()) shots += enemy->shotsFired();
    return shots;
}

int missilesInFlight() {
    int n = 0;
    std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
        if (o.getComponent<game::MissileScript>()) ++n;
        for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    };
    if (engine::SceneObject* g = group()) walk(*g);
    return n;
}

/// Releases the brake, keeps the player alive and sets every enemy of the group firing.
bool armLevel() {
    game::TrainController* train = game::TrainController::Instance.get();
    game::JoyStickFPSController* player = game::JoyStickFPSController::Instance.get();
    engine::SceneObject* g = group();
    if (!train || !player || !g) return false;
    train->isStoped = false;
    player->playerHealth = 1 << 30;
    int air = 0;
    for (int i = 0; i < g->childCount(); ++i) {
        auto* enemy = g->child(i)->getComponent<game::Enemy>();
        if (!enemy) continue;
        enemy->shootingRange = 1e6f;
        enemy->shootingNotAllowed = false;
        enemy->fire();
        if (g->child(i)->tag == "EnemyHeli" || g->child(i)->tag == "EnemyPlane") ++air;
    }
    return air == 4;
}

void BM_AirLevelFrame(benchmark::State& state) {
    engine::Engine eng;
    bench_support::setUpGameplay(eng);
    constexpr int kFrames = 600;
    double wall = 0;
    std::int64_t frames = 0, shots = 0, missiles = 0, iterations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::GameConstants::levelNo = kLevelNo;
        const bool built = engine::SceneManager::loadNow("Level_1");
        if (built) {
            testing_support::beginRide(); // past the briefing: the enemies and the gun come in
            eng.runFrames(1);
        }
        const bool armed = built && armLevel();
        state.ResumeTiming();
        if (!armed) {
            state.SkipWithError("Level_1 could not be built with level 5's air units");
            break;
        }
        const auto t0 = Clock::now();
        const int before = shotsFired();
        eng.runFrames(kFrames);
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        shots += shotsFired() - before;
        missiles += missilesInFlight();
        frames += kFrames;
        ++iterations;
    }
    if (frames == 0) return;
    state.counters["realtime_x"] = static_cast<double>(frames) * eng.fixedStep() / wall;
    state.counters["frame_us"] = wall * 1e6 / static_cast<double>(frames);
    state.counters["shots"] = static_cast<double>(shots) / static_cast<double>(iterations);
    state.counters["missiles"] = static_cast<double>(missiles) / static_cast<double>(iterations);
    engine::SceneManager::setLoader(nullptr);
    eng.reset();
}
BENCHMARK(BM_AirLevelFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
