// The gameplay pieces wired together as a level has them: the player's gun position with its guns,
// the enemy manager with the level's group, the enemy counter, the train's "Engine" and the HUD's
// health bar, all built in code.
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameTypes.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelOutcome.h"
#include "game/core/StoredKeys.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyCounter.h"
#include "game/enemies/EnemyManager.h"
#include "game/ride/HudCameraScript.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunsManager.h"
#include "game/weapons/JoyStick.h"
#include "game/weapons/JoyStickFPSController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;

/// levelNo of the level built.
constexpr int kLevel = 6;

/// Level 7 (levelNo 6, troops and cars): the player looks along +z from the origin; the level's only group holds the
/// enemies added with `enemy`; the counter wins after `kills` deaths.
struct Level : ::testing::Test {
    testing_support::TestWorld world;
    SceneObject* root = nullptr;
    // Indexed by levelNo while the names count from 1, so groups[6] is "Group7".
    SceneObject* groups[10] = {};
    game::JoyStickFPSController* player = nullptr;
    game::EnemyManager* manager = nullptr;
    game::EnemyCounter* counter = nullptr;
    game::HudCameraScript* hud = nullptr;
    SceneObject* healthBar = nullptr;

    Level() {
        game::registerGameTypes();
        // Stored settings and the game constants outlive a test; an outcome stored by an earlier
        // one would otherwise satisfy the checks.
        engine::StoredSettings::deleteAll();
        engine::Time::setTimeScale(1.0f);
        game::GameConstants::levelNo = kLevel;
        game::GameConstants::bulletCountForLevel = 1000;
        // An empty scene, registered so that ending a level has something to load; the tests look
        // only at its name.
        world.scene("Game Over", [] {});
        root = world.object("Level");
        // Everything is built below an inactive root, so no component starts before all the
        // references between them are set. start() switches it on.
        root->setActive(false);

        auto* stickObject = world.object("Stick", root);
        world.add<game::JoyStick>(stickObject)->cameraObject = world.object("HudCamera", root);
        world.add<engine::Camera>(world.object("AimCamera", root));
        SceneObject* crossHair = world.object("CrossHair", root);
        SceneObject* counterText = world.object("ShotCounter", root);
        world.add<engine::Text3D>(counterText);

        SceneObject* mount = world.object("Mount", root);
        SceneObject* gunPosition = world.object("Player", world.object("Recoil", mount));
        SceneObject* gunsObject = world.object("Guns", gunPosition);
        auto* mainGun = world.add<game::Gun>(world.object("Main", gunsObject));
        mainGun->power = 100; // ray length 200
        world.add<game::Gun>(world.object("AntiAir", gunsObject));
        auto* guns = world.add<game::GunsManager>(gunsObject);
        guns->crossHair = crossHair;
        guns->bulletShots = counterText;
        guns->scopeButton = world.object("ScopeButton", root);
        player = world.add<game::JoyStickFPSController>(gunPosition);
        player->joyStickObject = stickObject;
        player->crossHair = crossHair;
        // The guns and the controller belong together in both object tree and references, so this
        // link has to wait until the controller exists.
        guns->joyStickFpsController = player;

        SceneObject* hudObject = world.object("HUD", root);
        hud = world.add<game::HudCameraScript>(hudObject);
        healthBar = world.object("HealthBar", hudObject);
        hud->healthBar = healthBar;
        hud->blood = world.object("Blood", hudObject);
        player->hudCameraScript = hud;

        counter = world.add<game::EnemyCounter>(world.object("Counter", root));
        counter->EH.resize(10);
        // Each entry asks for two deaths, for example {7, 2, 0} at index 6. A single kill
        // therefore raises CurrentEnemy to 1 without ending the level.
        for (int i = 0; i < 10; ++i) counter->EH[static_cast<std::size_t>(i)] = {i + 1, 2, 0};

        SceneObject* enemies = world.object("Enemies", root);
        for (int i = 0; i < 10; ++i) {
            groups[i] = world.object("Group" + std::to_string(i + 1), enemies);
            // The fixture never switches a group on again; the enemies in groups[kLevel] join in
            // only when the game code activates their group.
            groups[i]->setActive(false);
        }
        manager = world.add<game::EnemyManager>(enemies);
        manager->player = gunPosition;
        manager->joyStickFpsController = player;
        player->enemyManager = manager;
    }
    // Puts static state back for the next test. This body runs while `world` still exists, as
    // members are destroyed after it.
    ~Level() override {
        game::GameConstants::levelNo = 0;
        engine::Time::setTimeScale(1.0f);
        game::LevelOutcome::reset();
    }

    /// A troop with a 2 m box collider `distance` ahead of the player, out of its shooting range.
    game::Enemy* enemy(float distance, int life) {
        // The running number keeps names distinct. Tests add enemies before start(), so that they
        // are in the group when the level begins.
        SceneObject* e = world.object("Troop" + std::to_string(count_++), groups[kLevel]);
        e->tag = "EnemyTroop";
        e->transform().setPosition({0, 0, distance});
        world.object("Model", e);
        // Centred at height 0, the box reaches from -1 to 1 and lies across the player's line of
        // fire; its near face is at `distance` - 1.
        world.add<engine::BoxCollider>(e)->size = glm::vec3(2.0f);
        auto* c = world.add<game::Enemy>(e);
        c->life = life;
        c->shootingRange = 1;
        return c;
    }

    // Call this once the test has added its enemies and other objects, and before the first shot
    // or health change.
    void start() {
        root->setActive(true);
        world.frame(2);
    }

    std::string loadedScene() const { return engine::SceneManager::activeName(); }

private:
    int count_ = 0;
};

struct ShotCase {
    const char* name;
    float distance; ///< how far ahead the enemy stands; the ray reaches 200
    int life;
    int lifeAfter;
    bool dead;
};

class ShotRay : public Level, public ::testing::WithParamInterface<ShotCase> {};

// Fires by calling the ray cast directly, with no touch or trigger involved. No frame runs before
// the checks, so damage, death and the counter must all be settled within that call.
TEST_P(ShotRay, DamagesTheEnemyItHitsAndCountsAKill) {
    const ShotCase& c = GetParam();
    game::Enemy* target = enemy(c.distance, c.life);
    start();
    player->rayCastDetection();
    EXPECT_EQ(target->life, c.lifeAfter);
    EXPECT_EQ(target->isDead, c.dead);
    EXPECT_EQ(counter->EH[kLevel].CurrentEnemy, c.dead ? 1 : 0);
}

// One hit takes 100 life: 250 leaves 150, and 100 leaves 0, which is a death. At 250 the enemy is
// beyond the ray's 200 and keeps its life. The case names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Shots, ShotRay,
                         ::testing::Values(ShotCase{"Wounds", 50, 250, 150, false},
                                           ShotCase{"Kills", 50, 100, 0, true},
                                           ShotCase{"OutOfReach", 250, 100, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level, TheCountersWinReachesThePlayerAndStoresLevelComplete) {
    game::Enemy* first = enemy(50, 100);
    enemy(80, 100);
    start();
    player->rayCastDetection();
    first->transform().setPosition({50, 0, 0}); // out of the line of fire, so the next shot hits the second
    // A frame passes so that the move has taken effect before the next ray is cast.
    world.frame();
    player->rayCastDetection();
    ASSERT_EQ(counter->EH[kLevel].CurrentEnemy, 2);
    // The two waits bracket a delay of about 3 seconds between the second death and the change of
    // scene: still "Test" after 2.9, "Game Over" after 3.1.
    world.seconds(2.9);
    EXPECT_EQ(loadedScene(), "Test");
    world.seconds(0.2);
    EXPECT_EQ(engine::StoredSettings::getString(game::keys::GameOver), "LevelComplete");
    EXPECT_EQ(loadedScene(), "Game Over");
}

TEST_F(Level, TheTrainsEngineRunningIntoAnEnemyIsACrash) {
    enemy(5, 100);
    SceneObject* trainEngine = world.object("Engine", root);
    // The box's underside starts at y = 2 and the enemy's top is at y = 1, so there is no contact
    // at first; a fall of one unit brings them together within the first second.
    trainEngine->transform().setPosition({0, 3, 5});
    world.add<engine::BoxCollider>(trainEngine)->size = glm::vec3(2.0f);
    world.add<engine::RigidBody>(trainEngine); // falls onto the enemy
    start();
    world.seconds(1.0);
    EXPECT_EQ(engine::StoredSettings::getString(game::keys::GameOver), "Crash");
    // The outcome is stored at the crash, while the scene follows later, so the two are checked at
    // different times.
    world.seconds(1.1);
    EXPECT_EQ(loadedScene(), "Game Over");
}

TEST_F(Level, TheHealthBarFollowsThePlayersHealth) {
    start();
    // The numbers fit a full health of 200: 150 / 200 = 0.75, then 50 / 200 = 0.25. The last hit
    // would lead to -10, and a bar scaled by that would be mirrored.
    player->updatePlayerHealth(50);
    EXPECT_FLOAT_EQ(healthBar->transform().localScale().x, 0.75f);
    player->updatePlayerHealth(100);
    EXPECT_FLOAT_EQ(healthBar->transform().localScale().x, 0.25f);
    player->updatePlayerHealth(60); // below zero: the bar keeps its last length
    EXPECT_FLOAT_EQ(healthBar->transform().localScale().x, 0.25f);
}

} // namespace
