// One main-gun shot in the gameplay scene, headless: the generated Level_1 built by the scene reader,
// then the player controller's shot ray (cast from the crosshair along the gun, tag test, damage
// reported to the enemy manager, level-completion check) per iteration.
//   BM_ShotRay/hit:1 an enemy-tagged box sits on the aim line 50 units out; every shot reaches the
//                    enemy manager and the enemy's life
//   BM_ShotRay/hit:0 the gun aims at open sky; the ray meets nothing
#include "engine/app/App.h"
#include "engine/app/Engine.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "game/GameTypes.h"
#include "game/core/GameConstants.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/weapons/JoyStickFPSController.h"

#include "bench/GameplayBench.h"
#include "tests/support/GameScenes.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEnemyLife = 1 << 30;

void BM_ShotRay(benchmark::State& state) {
    const bool aimAtEnemy = state.range(0) != 0;
    engine::Engine eng;
    bench_support::setUpGameplay(eng);
    game::GameConstants::levelNo = 0;
    if (!engine::SceneManager::loadNow("Level_1")) {
        state.SkipWithError("Level_1 could not be built");
        return;
    }
    testing_support::beginRide(); // past the briefing: the gun seat comes in
    eng.runFrames(2);
    game::JoyStickFPSController* player = game::JoyStickFPSController::Instance.get();
    if (!player || !player->crossHair.exists()) {
        state.SkipWithError("Level_1 has no player controller with a crosshair");
        return;
    }
    // The scene's enemy manager when it has one, else one made here, so every hit is reported.
    if (!player->enemyManager.exists())
        player->enemyManager = engine::SceneObject::create("BenchEnemies")->addComponent<game::EnemyManager>();

    game::Enemy* enemy = nullptr;
    if (aimAtEnemy) {
        engine::SceneObject* target = engine::SceneObject::create("BenchTarget");
        target->tag = "EnemyTroop";
        target->addComponent<engine::BoxCollider>()->size = glm::vec3(4.0f);
        enemy = target->addComponent<game::Enemy>();
        enemy->setEnabled(false); // a target only: it neither turns nor shoots back
        target->transform().setPosition(player->crossHair->transform().position() +
                                        player->transform().forward() * 50.0f);
    } else {
        player->transform().setLocalEulerAngles(glm::vec3(340.1f, 0.0f, 0.0f)); // up, at open sky
    }
    // One frame puts the new collider into the physics world; no frame runs while timing, so the
    // braked train, the gun and the target keep still.
    eng.runFrames(1);
    for (auto _ : state) {
        if (enemy) enemy->life = kEnemyLife;
        player->rayCastDetection();
    }
    if (enemy) state.counters["damage_per_shot"] = double(kEnemyLife - enemy->life);
    engine::SceneManager::setLoader(nullptr);
    eng.reset();
}
BENCHMARK(BM_ShotRay)->ArgName("hit")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
