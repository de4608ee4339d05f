// The enemies of the generated gameplay scene: the ten level groups and what each enemy carries, the
// player's aim at them (also on the backward-facing seat of level 6), and a crash when one reaches the
// train.
#include "engine/anim/ClipAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameTypes.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelOutcome.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyCounter.h"
#include "game/enemies/EnemyManager.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/weapons/MissileScript.h"
#include "tests/support/GameScenes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using engine::SceneObject;
using game::EnemyManager;

struct EnemyLevelsTest : ::testing::Test {
    EnemyLevelsTest() {
        game::registerGameTypes();
        std::string error;
        EXPECT_TRUE(testing_support::useGameScenes(&error)) << error;
    }
    ~EnemyLevelsTest() override {
        game::GameConstants::levelNo = 0;
        engine::Resources::clear();
    }
    bool load(int levelNo) {
        game::GameConstants::levelNo = levelNo;
        if (!w.loadNow("Level_1")) return false;
        w.frame();
        if (!testing_support::beginRide()) return false;
        w.frame(); // the shown roots start: the enemy manager switches the level's group on
        return true;
    }
    testing_support::TestWorld w;
};

/// The kill requirements of the level for one kind.
int required(EnemyManager& m, int level, EnemyManager::EnemyType kind) {
    return m.levelEnemyKillCount[static_cast<std::size_t>(level)][static_cast<std::size_t>(kind)];
}

TEST_F(EnemyLevelsTest, TenInactiveGroupsEachWithinItsListSizesAndEveryEnemyDiesVisibly) {
    ASSERT_TRUE(load(9));
    SceneObject* root = SceneObject::find("Enemies");
    ASSERT_NE(root, nullptr);
    EnemyManager* manager = root->getComponent<EnemyManager>();
    game::EnemyCounter* counter = root->getComponent<game::EnemyCounter>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(root->childCount(), 10);
    ASSERT_EQ(counter->EH.size(), 10u);
    const std::map<std::string, EnemyManager::EnemyType> filed = {{"EnemyTroop", EnemyManager::EnemyType::troop},
                                                                  {"EnemyCar", EnemyManager::EnemyType::car},
                                                                  {"EnemyTank", EnemyManager::EnemyType::tanks}};
    for (int level = 0; level < 10; ++level) {
        SceneObject* group = root->child(level);
        EXPECT_EQ(group->name, "Level" + std::to_string(level + 1));
        EXPECT_EQ(group->activeSelf(), level == 9) << group->name; // only the current level is on
        std::map<std::string, int> count;
        for (int i = 0; i < group->childCount(); ++i) {
            SceneObject& enemy = *group->child(i);
            ++count[enemy.tag];
            if (!filed.count(enemy.tag)) continue; // air units and paratroopers are built elsewhere
            EXPECT_NE(enemy.getComponent<game::Enemy>(), nullptr) << enemy.path();
            EXPECT_NE(enemy.getComponent<engine::BoxCollider>(), nullptr) << enemy.path();
            ASSERT_GT(enemy.childCount(), 1) << enemy.path();
            auto* anim = enemy.child(0)->getComponent<engine::ClipAnimation>();
            ASSERT_NE(anim, nullptr) << enemy.path();
            bool hasDeath = false;
            for (const auto& clip : anim->clips) hasDeath = hasDeath || engine::clipStateName(*clip) == "Death";
            EXPECT_TRUE(hasDeath) << enemy.path();
        }
        int placedRequired = 0;
        for (const auto& [tag, kind] : filed) {
            const int size = manager->levelEnemyCount[static_cast<std::size_t>(level)][static_cast<std::size_t>(kind)];
            EXPECT_EQ(count[tag], size) << group->name << " " << tag;
            placedRequired += required(*manager, level, kind);
        }
        // The total rule must be reachable by killing what the level places: its ground units'
        // requirements, and in levels 1 and 2 the paratroopers too.
        int total = placedRequired;
        if (level < 2) total += required(*manager, level, EnemyManager::EnemyType::paratroopers);
        EXPECT_EQ(counter->EH[static_cast<std::size_t>(level)].TotalEnemy, total) << group->name;
    }
    // Level 6 must be won by the per-kind rule, which needs five car kills; the total must not come first.
    EXPECT_GE(counter->EH[5].TotalEnemy, 5);
}

struct AimCase {
    int levelNo;
    const char* enemy;
};

struct AimAtEnemies : EnemyLevelsTest, ::testing::WithParamInterface<AimCase> {};

TEST_P(AimAtEnemies, TheShotRayPassesThroughTheEnemyAimedAt) {
    const AimCase& c = GetParam();
    ASSERT_TRUE(load(c.levelNo));
    w.seconds(5); // the ride is under way
    auto* player = game::JoyStickFPSController::Instance.get();
    ASSERT_NE(player, nullptr);
    const std::string path = "Enemies/Level" + std::to_string(c.levelNo + 1) + "/" + c.enemy;
    ASSERT_TRUE(player->aimAt(path)) << path;
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::raycast(player->crossHair->transform().position(), player->transform().forward(),
                                         1000.0f, hit));
    EXPECT_EQ(hit.object->path(), path);
}

INSTANTIATE_TEST_SUITE_P(Levels, AimAtEnemies,
                         ::testing::Values(AimCase{2, "Car3_1"}, AimCase{6, "Troop7_2"}, AimCase{9, "Troop10_3"},
                                           // the seat faces backwards on level 6
                                           AimCase{5, "Car6_1"}));

TEST_F(EnemyLevelsTest, AimingPastTheLimitsStopsAtThemAndAnUnknownNameLeavesTheAim) {
    ASSERT_TRUE(load(5)); // the cars come from behind, the gun faces backwards
    auto* player = game::JoyStickFPSController::Instance.get();
    ASSERT_NE(player, nullptr);
    const glm::vec3 before = player->transform().localEulerAngles();
    EXPECT_FALSE(player->aimAt("Enemies/Level6/NoSuchCar"));
    EXPECT_EQ(player->transform().localEulerAngles(), before);
    // The engine is straight behind the backward-facing gun: out of reach, the aim stops at a side limit.
    EXPECT_FALSE(player->aimAt("Train/Engine"));
    const float yaw = player->transform().localEulerAngles().y;
    EXPECT_TRUE(std::abs(yaw - 89.9f) < 0.05f || std::abs(yaw - 270.1f) < 0.05f) << yaw;
}

struct ShotCase {
    const char* name;
    bool planeMissile, tankShell;
    const char* copy; // the fired copy's name under the enemy
};

struct EnemyShots : EnemyLevelsTest, ::testing::WithParamInterface<ShotCase> {};

TEST_P(EnemyShots, EachShotTakesTheEnemysHitPowerOnceAndItsCopyGoes) {
    const ShotCase& c = GetParam();
    ASSERT_TRUE(load(1)); // level 2: the tanks stand on the plain
    auto* player = game::JoyStickFPSController::Instance.get();
    SceneObject* tank = SceneObject::find("Enemies/Level2/Tank2_0");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(tank, nullptr);
    auto* enemy = tank->getComponent<game::Enemy>();
    enemy->shootingRange = 0; // no fire of its own
    enemy->isMissile = c.planeMissile;
    enemy->isTankMissile = c.tankShell;
    enemy->hitPower = 7;
    // Brought near the braked train, off the track, so a missile's flight is short.
    SceneObject* engineCar = SceneObject::find("Train/Engine");
    tank->transform().setPosition(engineCar->transform().position() + engineCar->transform().right() * 25.0f);
    w.frame();
    const int before = player->playerHealth;
    enemy->fireBullet();
    SceneObject* copy = tank->transform().find(c.copy) ? &tank->transform().find(c.copy)->sceneObject() : nullptr;
    ASSERT_NE(copy, nullptr) << c.copy;
    w.seconds(3);
    EXPECT_EQ(player->playerHealth, before - 7);
    EXPECT_EQ(tank->transform().find(c.copy), nullptr) << "the copy is gone";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyShots,
                         ::testing::Values(ShotCase{"Tracer", false, false, "Tracer"},
                                           ShotCase{"TankShell", false, true, "TankShell"},
                                           ShotCase{"PlaneMissile", true, false, "PlaneMissile"}),
                         [](const ::testing::TestParamInfo<ShotCase>& i) { return std::string(i.param.name); });

TEST_F(EnemyLevelsTest, AnEnemyReachingTheTrainCrashesItButAProjectileTouchingItDoesNot) {
    ASSERT_TRUE(load(1)); // level 2: two tanks
    w.seconds(1);
    SceneObject* tank = SceneObject::find("Enemies/Level2/Tank2_0");
    SceneObject* engineCar = SceneObject::find("Train/Engine");
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(engineCar, nullptr);
    // A projectile's body touching an enemy is a hit, not a crash: here a homing missile on its way to
    // another target, passing through the tank.
    SceneObject* missile = w.object("Missile");
    missile->transform().setPosition(tank->transform().position() + glm::vec3(0, 1, 0));
    auto* homing = missile->addComponent<game::MissileScript>();
    homing->target = engineCar;
    missile->addComponent<engine::BoxCollider>();
    missile->addComponent<engine::RigidBody>()->isKinematic = true;
    w.frame(3);
    EXPECT_TRUE(game::LevelOutcome::decided.empty()) << game::LevelOutcome::decided;
    tank->transform().setPosition(engineCar->transform().position());
    w.frame(3);
    EXPECT_EQ(game::LevelOutcome::decided, "Crash");
    EXPECT_EQ(engine::StoredSettings::getString("GameOver"), "Crash");
    w.seconds(1.2);
    EXPECT_EQ(engine::SceneManager::active().name, "Game Over");
}

} // namespace
