// The air units, paratroopers and their scene pieces in the generated gameplay scene: what each unit
// carries, where the release points and firing zones stand, and rides that show the units work there.
#include "engine/anim/ClipAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/path/PathMover.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameTypes.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelOutcome.h"
#include "game/enemies/Aeroplane.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/Helicopter.h"
#include "game/enemies/TroopsEnabler.h"
#include "game/enemies/paratroops.h"
#include "game/ride/HudCameraScript.h"
#include "game/ride/TrainController.h"
#include "game/weapons/BlastManager.h"
#include "game/weapons/JoyStickFPSController.h"
#include "tests/support/GameScenes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::SceneObject;

// Fixture for tests on the generated scenes. The game types and the scenes must be registered
// before a load can build objects from them. Input and the resource cache are static state that
// outlives a test, so input is reset on both sides and the cache is cleared at the end.
struct AirScene : ::testing::Test {
    AirScene() {
        game::registerGameTypes();
        std::string error;
        EXPECT_TRUE(testing_support::useGameScenes(&error)) << error;
        engine::Input::reset();
        // Input frames are advanced by the test world's own loop, so every w.frame() begins with
        // the input step, in the phase kept for it.
        w.engine.addSystem(engine::Phase::Input, [] { engine::Input::beginFrame(); });
    }
    ~AirScene() override {
        engine::Input::reset();
        engine::Resources::clear();
    }
    void load(int levelNo) {
        // levelNo counts from zero while the scene's names count from one: levelNo 3 goes with the
        // group "Enemies/Level4". It is set before the load so that the scene comes up for that
        // level. The same scene, "Level_1", is loaded whatever the number.
        game::GameConstants::levelNo = levelNo;
        ASSERT_TRUE(w.loadNow("Level_1"));
    }
    /// Loads the level and starts its ride as a player does, by the briefing's begin control: the
    /// enemies, the gun seat and the HUD come in, time runs at its normal rate and the train sets off.
    void ride(int levelNo) {
        load(levelNo);
        // One frame passes between the load and the begin control, so that the loaded objects have
        // been stepped before the briefing is used.
        w.frame();
        ASSERT_TRUE(testing_support::beginRide());
        w.frame();
    }
    testing_support::TestWorld w;
};

// A null object or one without a ClipAnimation gives false, so a missing child fails the
// expectation instead of crashing the test. The clip is matched by its state name, the name by
// which a death is played, and empty clip slots are skipped.
bool hasDeathClip(SceneObject* o) {
    auto* anim = o ? o->getComponent<engine::ClipAnimation>() : nullptr;
    if (!anim) return false;
    for (const auto& clip : anim->clips)
        if (clip.exists() && engine::clipStateName(*clip) == "Death") return true;
    return false;
}

// One kind of unit in the scene. The level numbers count from one, as in the object names, and
// count is the number of units in each of the two levels.
struct UnitCase {
    const char* kind;
    const char* tag;
    int levels[2];
    int count;
};

TEST_F(AirScene, EveryAirUnitIsACompleteEnemyOnItsOwnPath) {
    load(0);
    // Names are built from kind, level and index, for example "Enemies/Level3/Helicopter3_1".
    // Level 4 stands twice in the second row because each row holds two levels; its three
    // paratroopers are simply checked again. The loops therefore make 20 passes over 17 different
    // units.
    const UnitCase cases[] = {{"Paratrooper", "EnemyParatroop", {1, 2}, 3},
                              {"Paratrooper", "EnemyParatroop", {4, 4}, 3},
                              {"Helicopter", "EnemyHeli", {3, 5}, 2},
                              {"Plane", "EnemyPlane", {4, 5}, 2}};
    for (const UnitCase& c : cases)
        for (int level : c.levels)
            for (int i = 0; i < c.count; ++i) {
                const std::string name = std::string(c.kind) + std::to_string(level) + "_" + std::to_string(i);
                SCOPED_TRACE(name);
                // The search includes inactive objects because units of levels other than the
                // loaded one are checked too, and those need not be switched on.
                SceneObject* o = SceneObject::findIncludingInactive("Enemies/Level" + std::to_string(level) + "/" + name);
                ASSERT_NE(o, nullptr);
                EXPECT_EQ(o->tag, c.tag);
                auto* e = o->getComponent<game::Enemy>();
                ASSERT_NE(e, nullptr);
                // Air units start with their fire held. Landing, the end of a flight path or a
                // firing zone lifts this later, as the tests below show.
                EXPECT_TRUE(e->shootingNotAllowed);
                EXPECT_EQ(e->isMissile, std::string(c.kind) == "Plane");
                EXPECT_NE(o->getComponent<engine::BoxCollider>(), nullptr);
                auto* mover = o->getComponent<engine::PathMover>();
                ASSERT_NE(mover, nullptr);
                ASSERT_TRUE(mover->path.exists());
                // A path needs a start and an end, so fewer than two nodes could not carry the
                // unit anywhere.
                EXPECT_GE(mover->path->childCount(), 2);
                const std::string kind = c.kind;
                if (kind == "Paratrooper") {
                    EXPECT_NE(o->getComponent<game::paratroops>(), nullptr);
                    // The order of the three children matters: parachute, landed model, muzzle.
                    // Code that works on the first child meets the parachute during the drop and
                    // the landed model afterwards, which is why both need a "Death" clip.
                    ASSERT_EQ(o->childCount(), 3);
                    SceneObject* chute = o->child(0);
                    EXPECT_EQ(chute->tag, "EnemyParachute");
                    EXPECT_NE(chute->getComponent<engine::BoxCollider>(), nullptr);
                    EXPECT_TRUE(hasDeathClip(chute));
                    EXPECT_FALSE(o->child(1)->activeSelf());
                    EXPECT_TRUE(hasDeathClip(o->child(1))); // the first child once the parachute is gone
                    EXPECT_EQ(o->child(2)->name, "Muzzle");
                    // Hanging at the top of its drop until released.
                    EXPECT_EQ(o->transform().position(), mover->path->child(0)->transform().position());
                } else {
                    // Without a parachute the model itself is the first child, so the muzzle moves
                    // up to index 1.
                    EXPECT_TRUE(hasDeathClip(o->child(0)));
                    EXPECT_EQ(o->child(1)->name, "Muzzle");
                    if (kind == "Helicopter") EXPECT_NE(o->getComponent<game::Helicopter>(), nullptr);
                    else EXPECT_NE(o->getComponent<game::Aeroplane>(), nullptr);
                }
            }
}

TEST_F(AirScene, ReleasePointsNameTheirGroupsParatroopersAndSitOnTheFirstStretch) {
    ride(0);
    SceneObject* enabler = SceneObject::findIncludingInactive("ParatroopEnabler");
    ASSERT_NE(enabler, nullptr);
    // The release points hang under a root object of their own, so switching a level group on or
    // off does not touch them.
    EXPECT_EQ(enabler->parent(), nullptr);
    ASSERT_EQ(enabler->childCount(), 2);
    auto* train = game::TrainController::Instance.get();
    ASSERT_NE(train, nullptr);
    SceneObject* route = SceneObject::find("Path");
    ASSERT_NE(route, nullptr);
    for (int group = 0; group < 2; ++group) {
        SCOPED_TRACE(group);
        SceneObject* point = enabler->child(group);
        auto* releases = point->getComponent<game::TroopsEnabler>();
        ASSERT_NE(releases, nullptr);
        ASSERT_EQ(releases->troops.size(), 3u);
        // Group 0 belongs to level 1 and group 1 to level 2. For group 1 and i = 2 the expected
        // path is "Enemies/Level2/Paratrooper2_2", so the order within the list is checked as well
        // as its contents.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(releases->troops[static_cast<std::size_t>(i)]->path(),
                      "Enemies/Level" + std::to_string(group + 1) + "/Paratrooper" + std::to_string(group + 1) + "_" +
                          std::to_string(i));
        auto* trigger = point->getComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        // On the track before node 80, where both levels' rides pass.
        float nearest = 1e9f;
        int node = -1;
        // Finds the closest of the first 80 route nodes. The distance must come out below one
        // unit, which puts the trigger on the track itself; the node index is kept for the failure
        // message.
        for (int n = 0; n < 80; ++n) {
            const float d = glm::distance(route->child(n)->transform().position(),
                                          point->transform().position());
            if (d < nearest) nearest = d, node = n;
        }
        EXPECT_LT(nearest, 1.0f) << "node " << node;
    }
    // Only level 1's point is on in level 1, once the enemy manager has set the level up.
    EXPECT_TRUE(enabler->child(0)->activeSelf());
    EXPECT_FALSE(enabler->child(1)->activeSelf());
    auto* inside = SceneObject::findIncludingInactive("AttackInsideCamera");
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(inside->getComponent<engine::Camera>(), nullptr);
    EXPECT_FALSE(inside->getComponent<engine::Camera>()->enabled());
}

TEST_F(AirScene, LevelFourPlanesOpenFireInTheirZoneAndCeaseFireInTheNext) {
    ride(3);
    auto* plane = SceneObject::find("Enemies/Level4/Plane4_0");
    ASSERT_NE(plane, nullptr);
    game::Enemy* e = plane->getComponent<game::Enemy>();
    // Keep the player alive through the missiles: only the zones are under test here.
    auto* player = game::JoyStickFPSController::Instance.get();
    ASSERT_NE(player, nullptr);
    player->playerHealth = 1000000;
    // A value of -1 means "not seen yet". The loop runs until the cease-fire is seen, or for 1800
    // frames, which is 30 seconds at 60 frames a second.
    double opened = -1, ceased = -1;
    for (int frame = 0; frame < 60 * 30 && ceased < 0; ++frame) {
        w.frame();
        // The two tests cannot both succeed in one frame, since they need opposite values of the
        // flag. The cease-fire therefore counts only in a later frame than the opening, and the
        // hold at the start is not mistaken for it.
        if (opened < 0 && !e->shootingNotAllowed) opened = engine::Time::gameTime();
        if (opened >= 0 && e->shootingNotAllowed) ceased = engine::Time::gameTime();
    }
    ASSERT_GT(opened, 0.0) << "the plane never entered its start-firing zone";
    ASSERT_GT(ceased, opened) << "the plane never entered its stop-firing zone";
    EXPECT_FALSE(e->isShootingActive);
    EXPECT_GT(e->shotsFired(), 0);
}

TEST_F(AirScene, LevelFourParatroopersDropOnTheManagersTimerAndLandWithinTheGunsReach) {
    ride(3);
    auto* player = game::JoyStickFPSController::Instance.get();
    ASSERT_NE(player, nullptr);
    player->playerHealth = 1000000;
    // All three are followed in one ride, so the checks after one landing must be over before the
    // next man lands a second later. They take one frame and 0.15 s, about 0.17 s in all. The
    // expected landings are at 6, 7 and 8 seconds of game time.
    for (int i = 0; i < 3; ++i) {
        const std::string path = "Enemies/Level4/Paratrooper4_" + std::to_string(i);
        SCOPED_TRACE(path);
        engine::Ref<SceneObject> trooper = SceneObject::findIncludingInactive(path);
        ASSERT_TRUE(trooper.exists());
        // The landed model is fetched while it is still the second child. Once the parachute is
        // gone it is the first, and the same pointer is compared again at the end.
        SceneObject* landed = trooper->child(1);
        while (!landed->activeInHierarchy() && engine::Time::gameTime() < 20) w.frame();
        ASSERT_TRUE(landed->activeInHierarchy()) << "never landed";
        // Dropped on the manager's timer, one a second, five seconds down.
        EXPECT_NEAR(engine::Time::gameTime(), 6.0 + i, 0.2);
        w.frame(); // free to fire now: the range test of its next frame opens fire
        EXPECT_TRUE(trooper->getComponent<game::Enemy>()->isShootingActive);
        EXPECT_TRUE(player->aimAt(path));
        w.seconds(0.15);
        EXPECT_EQ(trooper->getComponent<engine::PathMover>(), nullptr);
        EXPECT_EQ(trooper->child(0), landed); // the parachute is gone
    }
}

TEST_F(AirScene, AParatrooperShotThroughHisParachuteFallsDead) {
    ride(0);
    auto* player = game::JoyStickFPSController::Instance.get();
    ASSERT_NE(player, nullptr);
    player->playerHealth = 1000000;
    engine::Ref<SceneObject> trooper = SceneObject::findIncludingInactive("Enemies/Level1/Paratrooper1_0");
    ASSERT_TRUE(trooper.exists());
    w.frame(); // the enemy manager hides the paratroopers until they are released
    ASSERT_FALSE(trooper->activeSelf());
    // In level 1 the release comes from the train reaching the release point, not from a timer, so
    // the wait is for the man to become active, with a limit of 30 seconds.
    for (int frame = 0; frame < 60 * 30 && !trooper->activeSelf(); ++frame) w.frame();
    ASSERT_TRUE(trooper->activeSelf()) << "never released";
    w.seconds(2); // a good way down
    ASSERT_EQ(trooper->child(0)->tag, "EnemyParachute");
    // The shot is aimed at the parachute child, not at the man. It must still kill the enemy that
    // owns the parachute.
    ASSERT_TRUE(player->aimAt("Enemies/Level1/Paratrooper1_0/Parachute"));
    player->shoot();
    auto* e = trooper->getComponent<game::Enemy>();
    EXPECT_TRUE(e->isDead);
    // Death swaps the path mover for a rigid body. Both are checked because the mover would also
    // carry him downwards, so the loss of height below proves a real fall only once the mover is
    // gone.
    EXPECT_NE(trooper->getComponent<engine::RigidBody>(), nullptr);
    EXPECT_EQ(trooper->getComponent<engine::PathMover>(), nullptr);
    const float y = trooper->transform().position().y;
    w.seconds(1);
    EXPECT_LT(trooper->transform().position().y, y - 2.0f);
    EXPECT_FALSE(game::LevelOutcome::isDecided()); // falling is no crash
}

TEST_F(AirScene, LevelThreeHelicoptersHoverWithinTheAntiAircraftGunsReach) {
    ride(2);
    auto* player = game::JoyStickFPSController::Instance.get();
    ASSERT_NE(player, nullptr);
    player->playerHealth = 1000000;
    // Sixteen seconds let both helicopters fly their paths to the end, so that they are tested at
    // the spot where they hover.
    w.seconds(16);
    // The weapon is switched before aiming, because the reach being tested is that of the gun this
    // brings up.
    player->switchWeapon(true);
    for (int i = 0; i < 2; ++i) {
        const std::string path = "Enemies/Level3/Helicopter3_" + std::to_string(i);
        SCOPED_TRACE(path);
        auto* heli = SceneObject::find(path);
        ASSERT_NE(heli, nullptr);
        EXPECT_EQ(heli->getComponent<engine::PathMover>(), nullptr); // hovering at its path's end
        EXPECT_FALSE(heli->getComponent<game::Enemy>()->shootingNotAllowed);
        EXPECT_TRUE(player->aimAt(path));
    }
}

TEST_F(AirScene, BlastZonesLieOnTheTrackPastTheRidesAndEndARideThatReachesThem) {
    // Loading is enough here: the layout is read from the scene as it stands, and the trigger
    // handler is called directly at the end, so no ride has to run.
    load(0);
    auto* train = game::TrainController::Instance.get();
    ASSERT_NE(train, nullptr);
    SceneObject* route = SceneObject::find("Path");
    ASSERT_EQ(train->startIndexes.size(), 10u);
    ASSERT_EQ(train->stopIndexes.size(), 10u);
    SceneObject* zones = SceneObject::find("BlastZones");
    ASSERT_NE(zones, nullptr);
    ASSERT_GT(zones->childCount(), 0);
    for (int z = 0; z < zones->childCount(); ++z) {
        SceneObject* zone = zones->child(z);
        SCOPED_TRACE(zone->name);
        EXPECT_NE(zone->getComponent<game::BlastManager>(), nullptr);
        ASSERT_NE(zone->getComponent<engine::BoxCollider>(), nullptr);
        EXPECT_TRUE(zone->getComponent<engine::BoxCollider>()->isTrigger);
        // The nearest node is compared with every level's ride below. With a start of 10 and a
        // stop of 50, nodes 9 and 52 would pass but 51 would fail, because one node beyond the
        // stop is kept clear as well.
        int node = -1;
        float nearest = 1e9f;
        for (int n = 0; n < route->childCount(); ++n) {
            const float d = glm::distance(route->child(n)->transform().position(), zone->transform().position());
            if (d < nearest) nearest = d, node = n;
        }
        EXPECT_LT(nearest, 1.0f);
        // No level's ride runs through it: every ride stops before reaching it or starts after it.
        for (std::size_t level = 0; level < train->startIndexes.size(); ++level)
            EXPECT_TRUE(node > train->stopIndexes[level] + 1 || node < train->startIndexes[level]) << "level " << level + 1;
    }
    // A train that rides on into one is wrecked.
    SceneObject* engineCar = SceneObject::find("Train/Engine");
    ASSERT_NE(engineCar, nullptr);
    // Calling the handler with the engine's collider stands for the train driving into the zone.
    // The wreck is then read back from the stored "GameOver" setting.
    zones->child(0)->getComponent<game::BlastManager>()->onTriggerBegin(*engineCar->getComponent<engine::BoxCollider>());
    EXPECT_EQ(engine::StoredSettings::getString("GameOver"), "Crash");
}

} // namespace
