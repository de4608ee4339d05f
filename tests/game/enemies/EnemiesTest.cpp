/*
 * Drives the enemy manager, the enemies and the kill counter through level set-up, hits, deaths,
 * firing and the completion of levels, without a real scene. The fixture builds ten switched-off
 * level groups; a test places enemies in one of them and then starts the manager, which files them
 * and turns that group on. Damage enters through the manager or directly at an enemy, and a death
 * then reaches both the counter's record for the level and the manager's kill counts. The level
 * number is global, so it must be set before the manager starts and is put back afterwards.
 */
#include "engine/anim/AnimationClipAsset.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/path/PathMover.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/resources/Resources.h"
#include "game/GameTypes.h"
#include "game/core/GameConstants.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyCounter.h"
#include "game/enemies/EnemyManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::SceneObject;
using game::Enemy;
using game::EnemyCounter;
using game::EnemyManager;

namespace {

/// The "Death" clip of the current world; each world's reset drops the last one, so it is added again.
engine::Ref<engine::AnimationClipAsset> deathClip() {
    static engine::Ref<engine::AnimationClipAsset> clip;
    if (!clip.exists())
        clip = engine::Resources::add<engine::AnimationClipAsset>(
            "Tests/Enemies/Death", engine::AnimationClipAsset::parse(R"({"length": 1})", "death", "Death"));
    return clip;
}

/// A gameplay-like world: a player, an enemy counter with ten EH records and an enemy manager whose
/// ten children are the level groups (inactive, as in the scene).
struct EnemyWorld : ::testing::Test {
    EnemyWorld() {
        game::registerGameTypes();
        engine::Time::setTimeScale(1.0f);
        player = world.object("Player");
        SceneObject* counterObject = world.object("Counter");
        counter = counterObject->addComponent<EnemyCounter>();
        counter->EH.resize(10);
        // Each record asks for five deaths and starts with none counted.
        for (int i = 0; i < 10; ++i) counter->EH[static_cast<std::size_t>(i)] = {i + 1, 5, 0};
        managerObject = world.object("Enemies");
        for (int i = 0; i < 10; ++i) {
            groups[i] = world.object("Level" + std::to_string(i + 1), managerObject);
            groups[i]->setActive(false);
        }
        paraRoot = world.object("ParatroopEnabler");
        world.object("Point0", paraRoot);
        world.object("Point1", paraRoot);
        paraRoot->setActive(false);
    }
    ~EnemyWorld() override {
        // The level number and the time scale are static and would otherwise carry over into the
        // next test.
        game::GameConstants::levelNo = 0;
        engine::Time::setTimeScale(1.0f);
    }

    /// Enemy of `tag` in the group of `level`: a "Death"-animated model, a muzzle, a warning marker.
    Enemy* enemy(int level, const std::string& tag, glm::vec3 at = {0, 0, 50}) {
        // The level is the group's index from zero, so enemy(3, ...) places the unit in the group
        // named "Level4".
        SceneObject* e = world.object(tag + std::to_string(count++), groups[level]);
        e->tag = tag;
        e->transform().setPosition(at);
        // The first child plays the death; a paratrooper's first child is its parachute.
        SceneObject* model = world.object(tag == "EnemyParatroop" ? "Parachute" : "Model", e);
        if (tag == "EnemyParatroop") model->tag = "EnemyParachute";
        auto* anim = model->addComponent<engine::ClipAnimation>();
        // With automatic play off, a playing "Death" clip can only have been started by the death
        // itself.
        anim->playAutomatically = false;
        anim->addClip(deathClip(), "Death");
        if (tag == "EnemyParatroop") world.object("Landed", e);
        world.object("Muzzle", e)->transform().setLocalPosition({0, 1, 1});
        world.object("warning", e)->setActive(false);
        // The Enemy is added after its children, so the muzzle and the warning marker already
        // exist when it looks for them.
        auto* c = e->addComponent<Enemy>();
        c->shootingRange = 20;
        c->hitPower = 5;
        // The shot counts in the firing tests rest on this half second and on the range of 20 set
        // above.
        c->delayBetweenShoot = 0.5f;
        return c;
    }

    /// Adds the manager (its set-up runs before the next frame) and steps one frame.
    void start(int level) {
        // The set-up reads the level number, so it is set before the manager exists. Enemies that
        // are to be filed must also have been placed before this call.
        game::GameConstants::levelNo = level;
        manager = managerObject->addComponent<EnemyManager>();
        manager->player = player;
        manager->paratroopEnabler = paraRoot;
        world.frame();
    }

    testing_support::TestWorld world;
    SceneObject* player = nullptr;
    SceneObject* managerObject = nullptr;
    SceneObject* paraRoot = nullptr;
    SceneObject* groups[10] = {};
    EnemyCounter* counter = nullptr;
    EnemyManager* manager = nullptr;
    int count = 0;
};

// ---- level set-up ----

struct ListSizes {
    // Counted from zero like GameConstants::levelNo, so 3 stands for the group "Level4".
    int level;
    int troops, cars, paratroopers, tanks, helis, planes;
    int releasePoint; // -1 none
};

struct LevelSetUp : EnemyWorld, ::testing::WithParamInterface<ListSizes> {};

// No enemies are placed here, so the sizes can only come from the manager's table for the level,
// not from what its group contains.
TEST_P(LevelSetUp, ListsAreSizedByTheTableAndOnlyTheLevelsGroupIsOn) {
    const ListSizes& p = GetParam();
    start(p.level);
    EXPECT_EQ(static_cast<int>(manager->enemyTroops.size()), p.troops);
    EXPECT_EQ(static_cast<int>(manager->enemyCars.size()), p.cars);
    EXPECT_EQ(static_cast<int>(manager->enemyParatroopers.size()), p.paratroopers);
    EXPECT_EQ(static_cast<int>(manager->enemyTanks.size()), p.tanks);
    EXPECT_EQ(static_cast<int>(manager->enemyHelis.size()), p.helis);
    EXPECT_EQ(static_cast<int>(manager->enemyPlanes.size()), p.planes);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(groups[i]->activeSelf(), i == p.level) << "group " << i;
    EXPECT_EQ(paraRoot->activeSelf(), p.releasePoint != -1);
    // With -1 neither index matches, so both points are expected to be off themselves and not just
    // hidden by their parent.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(paraRoot->child(i)->activeSelf(), i == p.releasePoint);
    // Nothing is killed yet: no level is complete.
    EXPECT_FALSE(manager->checkIfLevelComplete());
}

// In the row for levelNo 3 there is room for four troops, three cars, three paratroopers and two
// planes, but no release point: that level drops its paratroopers on a timer. Only levelNo 0 and 1
// use the points.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelSetUp,
                         ::testing::Values(ListSizes{0, 0, 0, 3, 0, 0, 0, 0}, ListSizes{1, 0, 0, 3, 2, 0, 0, 1},
                                           ListSizes{2, 0, 4, 0, 0, 2, 0, -1}, ListSizes{3, 4, 3, 3, 0, 0, 2, -1},
                                           ListSizes{4, 3, 3, 0, 0, 2, 2, -1}, ListSizes{5, 0, 5, 0, 0, 0, 0, -1},
                                           ListSizes{6, 8, 2, 0, 0, 0, 0, -1}, ListSizes{7, 8, 3, 0, 0, 0, 0, -1},
                                           ListSizes{8, 8, 4, 0, 0, 0, 0, -1}, ListSizes{9, 10, 5, 0, 0, 0, 0, -1}));

TEST_F(EnemyWorld, FilesByTagHidesParatroopersAndLogsExtras) {
    Enemy* t1 = enemy(4, "EnemyTroop");
    enemy(4, "EnemyHeli");
    Enemy* c1 = enemy(4, "EnemyCar");
    Enemy* t2 = enemy(4, "EnemyTroop");
    enemy(4, "EnemyTroop");
    Enemy* extra = enemy(4, "EnemyTroop"); // level 5 has room for three troops
    enemy(4, "EnemyPlane");
    start(4);
    // Slots are filled in the order in which the enemies stand in the group, each kind on its own:
    // the helicopter and the car between the first two troops leave no gap.
    EXPECT_EQ(manager->enemyTroops[0].get(), &t1->sceneObject());
    EXPECT_EQ(manager->enemyTroops[1].get(), &t2->sceneObject());
    EXPECT_EQ(manager->enemyCars[0].get(), &c1->sceneObject());
    // The table gives this level three car slots but one car was placed, so the remaining slots
    // stay empty and users of the list must expect that.
    EXPECT_FALSE(manager->enemyCars[1].exists());
    // Helicopters and planes are not filed.
    EXPECT_FALSE(manager->enemyHelis[0].exists());
    EXPECT_FALSE(manager->enemyPlanes[0].exists());
    // The troop that found no slot is reported once, by its path.
    EXPECT_EQ(world.log.count(extra->sceneObject().path()), 1u);
    // Every enemy found its manager and player.
    EXPECT_EQ(t1->enemyManager.get(), manager);
    EXPECT_EQ(t1->player.get(), player);
    // The field called bullet holds the muzzle object.
    EXPECT_EQ(t1->bullet.get()->name, "Muzzle");
    EXPECT_EQ(t1->warning.get()->name, "warning");
}

TEST_F(EnemyWorld, OutOfRangeLevelEnablesNothingAndIsNeverComplete) {
    // Ten groups have the indexes 0 to 9, so 10 is the first number out of range.
    start(10);
    for (SceneObject* g : groups) EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(world.log.count("levelNo 10"), 1u);
    EXPECT_FALSE(manager->checkIfLevelComplete());
}

// ---- paratroopers of level 4 ----

TEST_F(EnemyWorld, Level4ReleasesOneParatrooperPerSecondOfGameTime) {
    SceneObject* path = world.object("Path");
    world.object("P0", path)->transform().setPosition({0, 30, 40});
    world.object("P1", path)->transform().setPosition({0, 0, 40});
    SceneObject* troopers[3];
    for (int i = 0; i < 3; ++i) {
        troopers[i] = &enemy(3, "EnemyParatroop")->sceneObject();
        troopers[i]->addComponent<engine::PathMover>()->path = path;
    }
    start(3);
    // The set-up hides the paratroopers even though their group has just been switched on.
    for (SceneObject* t : troopers) EXPECT_FALSE(t->activeSelf());
    // Time scale 0 holds the release.
    engine::Time::setTimeScale(0.0f);
    // At time scale 0 the frames go on but game time stands still, so five seconds of stepping
    // must not use up any of the release delay. The start time is taken after this.
    world.seconds(5);
    for (SceneObject* t : troopers) EXPECT_FALSE(t->activeSelf());
    engine::Time::setTimeScale(1.0f);
    const double start = engine::Time::gameTime();
    const double expected[3] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        while (!troopers[i]->activeSelf() && engine::Time::gameTime() - start < 5) world.frame();
        // Each man must appear within 0.05 s of his own second, already moving down his path,
        // while the next one is still hidden.
        EXPECT_NEAR(engine::Time::gameTime() - start, expected[i], 0.05) << "paratrooper " << i;
        EXPECT_TRUE(troopers[i]->getComponent<engine::PathMover>()->isMoving());
        if (i < 2) {
            EXPECT_FALSE(troopers[i + 1]->activeSelf());
        }
    }
}

TEST_F(EnemyWorld, OtherLevelsLeaveParatroopersToTheirReleasePoint) {
    SceneObject* t = &enemy(0, "EnemyParatroop")->sceneObject();
    start(0);
    // By four seconds a one-per-second timer would have released him, so staying hidden shows that
    // no timer runs in this level.
    world.seconds(4);
    EXPECT_FALSE(t->activeSelf());
}

// ---- hits and deaths ----

TEST_F(EnemyWorld, HitsReachTheEnemyAlsoThroughItsParachute) {
    Enemy* para = enemy(0, "EnemyParatroop");
    start(0);
    SceneObject& chute = *para->sceneObject().child(0);
    // The manager is given the object that was hit, here the parachute, and must find the enemy
    // above it. Life starts at 100, so the two hits leave 70 and then 40.
    manager->updateEnemyHealth(30, &chute);
    EXPECT_EQ(para->life, 70);
    manager->updateEnemyHealth(30, &para->sceneObject());
    EXPECT_EQ(para->life, 40);
    manager->updateEnemyHealth(30, nullptr); // a ray that hit something gone: nothing
    EXPECT_EQ(para->life, 40);
}

struct DeathCase {
    const char* tag;
    bool destroyed; // after 1.6 s
    int carKills;
};

struct DeathByKind : EnemyWorld, ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathByKind, DiesOnceByItsKind) {
    const DeathCase& p = GetParam();
    Enemy* e = enemy(3, p.tag);
    // A counted reference is kept because some kinds are destroyed during the test; it can still
    // be asked whether the object exists, which the raw enemy pointer cannot.
    const engine::Ref<SceneObject> obj = &e->sceneObject();
    start(3);
    obj->setActive(true); // a paratrooper as released
    // 99 of 100 points leave one, so the enemy must survive. Together with the next hit this pins
    // the limit at exactly zero.
    e->UpdateLife(99);
    EXPECT_FALSE(e->isDead);
    e->UpdateLife(1); // exactly 0 is death
    EXPECT_TRUE(e->isDead);
    EXPECT_TRUE(obj->child(0)->getComponent<engine::ClipAnimation>()->isPlaying("Death"));
    e->UpdateLife(100); // a second lethal hit only lowers life
    EXPECT_EQ(e->life, -100);
    // Three hits were made but one death is counted, as the hit after death changes nothing except
    // life.
    EXPECT_EQ(counter->EH[3].CurrentEnemy, 1);
    EXPECT_EQ(manager->killCounts[1], p.carKills);
    // The two waits bracket the removal at 1.6 s: at 1.5 s the object is still there, and by 1.7 s
    // the kinds that are removed must be gone.
    world.seconds(1.5);
    EXPECT_TRUE(obj.exists());
    world.seconds(0.2);
    EXPECT_EQ(obj.exists(), !p.destroyed);
}

// Tanks, helicopters and planes are removed after their death, while troops, cars and paratroopers
// stay. Of these kinds only the car raises killCounts[1].
INSTANTIATE_TEST_SUITE_P(EveryKind, DeathByKind,
                         ::testing::Values(DeathCase{"EnemyTroop", false, 0}, DeathCase{"EnemyCar", false, 1},
                                           DeathCase{"EnemyParatroop", false, 0}, DeathCase{"EnemyTank", true, 0},
                                           DeathCase{"EnemyHeli", true, 0}, DeathCase{"EnemyPlane", true, 0}));

TEST_F(EnemyWorld, AParatrooperLosesItsPathMoverWhenItDies) {
    Enemy* e = enemy(3, "EnemyParatroop");
    e->sceneObject().addComponent<engine::PathMover>();
    start(3);
    e->sceneObject().setActive(true);
    e->UpdateLife(100);
    world.frame();
    EXPECT_EQ(e->sceneObject().getComponent<engine::PathMover>(), nullptr);
}

// ---- turning and firing ----

TEST_F(EnemyWorld, TurnsTowardThePlayerOrTurnsItsTurret) {
    Enemy* troop = enemy(6, "EnemyTroop", {0, 0, 50});
    Enemy* tank = enemy(6, "EnemyTank", {50, 0, 0});
    SceneObject* turret = world.object("Turret", &tank->sceneObject());
    tank->externalGun = turret;
    troop->shootingRange = tank->shootingRange = 0; // out of range: turning only
    start(6);
    // The player is at the origin, so the direction to it is the negated position. The troop at
    // (0, 0, 50) must face (0, 0, -1), and a dot product of 1 means the two directions agree.
    const glm::vec3 toPlayer = glm::normalize(-troop->transform().position());
    EXPECT_NEAR(glm::dot(troop->transform().forward(), toPlayer), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(turret->transform().forward(), glm::vec3(-1, 0, 0)), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(tank->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f); // body stays
}

TEST_F(EnemyWorld, FiresAtOnceOnEnteringRangeThenEveryDelayAndStopsOnLeaving) {
    Enemy* e = enemy(6, "EnemyTroop", {0, 0, 50});
    start(6);
    EXPECT_EQ(e->shotsFired(), 0);
    EXPECT_FALSE(e->isShootingActive);
    e->sceneObject().transform().setPosition({0, 0, 10}); // within 20
    world.frame();
    EXPECT_TRUE(e->isShootingActive);
    EXPECT_TRUE(e->warning->activeSelf());
    EXPECT_EQ(e->shotsFired(), 1); // the first shot is not delayed
    // This stops one frame short of the full second, so that the shot due at 1.0 s has not been
    // fired yet. The two frames that follow carry the test over that moment.
    world.seconds(1.0 - 1.0 / 60);
    EXPECT_EQ(e->shotsFired(), 2); // one more after 0.5 s, the next due at 1.0 s
    world.frame(2);
    EXPECT_EQ(e->shotsFired(), 3);
    // Leave the range before the next shot is due: no further shot.
    e->sceneObject().transform().setPosition({0, 0, 30});
    world.seconds(2);
    EXPECT_FALSE(e->isShootingActive);
    EXPECT_FALSE(e->warning->activeSelf());
    EXPECT_EQ(e->shotsFired(), 3);
    // Leave and re-enter within one delay: one loop, shooting once per delay.
    e->sceneObject().transform().setPosition({0, 0, 10});
    world.frame();
    e->sceneObject().transform().setPosition({0, 0, 30});
    world.frame();
    e->sceneObject().transform().setPosition({0, 0, 10});
    world.frame();
    // Three earlier shots plus one for each of the two entries make five, since entering the range
    // fires at once.
    EXPECT_EQ(e->shotsFired(), 5);
    EXPECT_EQ(engine::routineCount(e), 1);
    // A loop left over from the first entry, two frames earlier, would shoot again after about
    // 0.47 s. The wait of 0.49 s would catch that, yet ends before the current loop's next shot at
    // 0.5 s.
    world.seconds(0.49);
    EXPECT_EQ(e->shotsFired(), 5);
}

TEST_F(EnemyWorld, ShootingNotAllowedTurnsButNeverStartsOrStops) {
    Enemy* e = enemy(6, "EnemyTroop", {0, 0, 10});
    e->shootingNotAllowed = true;
    start(6);
    world.seconds(1);
    EXPECT_EQ(e->shotsFired(), 0);
    e->fire(); // a direct start runs regardless
    // At this distance an enemy with permission would stop by itself. With the hold set, the range
    // test is left out in both directions, so the loop goes on.
    e->sceneObject().transform().setPosition({0, 0, 100});
    world.seconds(1.1);
    // Shots fall at about 0, 0.5 and 1.0 s, which makes three within 1.1 s.
    EXPECT_EQ(e->shotsFired(), 3);
    e->stopShooting();
    world.seconds(1);
    EXPECT_EQ(e->shotsFired(), 3);
}

TEST_F(EnemyWorld, DeathEndsTheFiringLoop) {
    Enemy* e = enemy(6, "EnemyTroop", {0, 0, 10});
    start(6);
    EXPECT_EQ(e->shotsFired(), 1);
    e->UpdateLife(100);
    // Two seconds cover four firing delays, so a loop that survived the death would show up in the
    // count.
    world.seconds(2);
    EXPECT_EQ(e->shotsFired(), 1);
    EXPECT_FALSE(e->isShootingActive);
}

// ---- kill accounting ----

TEST_F(EnemyWorld, TheFifthOfFiveDeathsSchedulesWinOnceAfterThreeSeconds) {
    // The number passed here selects the counter's record, so the direct calls below all count on
    // EH[6], which asks for five deaths.
    start(6);
    for (int i = 0; i < 4; ++i) counter->CheckEnemyDeath();
    EXPECT_FALSE(counter->isCallPending("Win"));
    counter->CheckEnemyDeath();
    EXPECT_TRUE(counter->isCallPending("Win"));
    counter->CheckEnemyDeath(); // the sixth schedules nothing more
    EXPECT_EQ(counter->EH[6].CurrentEnemy, 6);
    // The win is due three seconds after the fifth death. It must still be pending at 2.9 s and
    // have been carried out by 3.1 s.
    world.seconds(2.9);
    EXPECT_TRUE(counter->isCallPending("Win"));
    world.seconds(0.2);
    EXPECT_FALSE(counter->isCallPending("Win"));
}

TEST_F(EnemyWorld, ADeathWithoutARecordForTheLevelIsLoggedOnce) {
    // Three records cover levelNo 0 to 2, so a death in levelNo 6 finds none. The enemies must die
    // normally all the same, and two deaths must give a single log line.
    counter->EH.resize(3);
    start(6);
    Enemy* a = enemy(6, "EnemyTroop");
    Enemy* b = enemy(6, "EnemyTroop");
    world.frame();
    a->UpdateLife(100);
    b->UpdateLife(100);
    EXPECT_TRUE(b->isDead);
    EXPECT_EQ(world.log.count("no EH entry for levelNo 6"), 1u);
}

TEST_F(EnemyWorld, Level6CompletesByThePerKindRuleOnTheFifthCarKill) {
    Enemy* cars[5];
    for (Enemy*& c : cars) c = enemy(5, "EnemyCar");
    start(5);
    // Each hit of 100 kills outright. Four of the five cars leave the level open, and the fifth
    // closes it.
    for (int i = 0; i < 4; ++i) manager->updateEnemyHealth(100, &cars[i]->sceneObject());
    EXPECT_FALSE(manager->checkIfLevelComplete());
    manager->updateEnemyHealth(100, &cars[4]->sceneObject());
    EXPECT_TRUE(manager->checkIfLevelComplete());
}

TEST_F(EnemyWorld, OtherLevelsNeverCompleteByCarKillsAlone) {
    Enemy* cars[4];
    for (Enemy*& c : cars) c = enemy(8, "EnemyCar");
    start(8);
    // All four car slots of this level are used up, so the car part of the rule is met and only
    // the missing troop kills keep the level open.
    for (Enemy* c : cars) c->UpdateLife(100);
    EXPECT_EQ(manager->killCounts[1], 4);
    EXPECT_FALSE(manager->checkIfLevelComplete()); // level 9 also requires troop kills
}

} // namespace

namespace {

// With colliders and bodies: what a death switches off, and a paratrooper shot under its parachute.
TEST_F(EnemyWorld, DeathSwitchesOffTheColliderAndAHangingParatrooperFalls) {
    Enemy* troop = enemy(3, "EnemyTroop");
    Enemy* para = enemy(3, "EnemyParatroop");
    auto* troopBox = troop->sceneObject().addComponent<engine::BoxCollider>();
    auto* paraBox = para->sceneObject().addComponent<engine::BoxCollider>();
    auto* chuteBox = para->sceneObject().child(0)->addComponent<engine::BoxCollider>();
    start(3);
    // The set-up has hidden the paratrooper, so he is switched on by hand as if released. He still
    // has his parachute when he is hit.
    para->sceneObject().setActive(true);
    world.frame();
    troop->UpdateLife(100);
    para->UpdateLife(100);
    EXPECT_FALSE(troopBox->enabled());
    EXPECT_FALSE(paraBox->enabled());
    // The parachute's collider is destroyed, whereas the bodies' own colliders are only switched
    // off.
    EXPECT_TRUE(chuteBox->isDestroyed());
    // The rigid body is not added by the test, so it must come from the death; the fall measured
    // below depends on it.
    ASSERT_NE(para->sceneObject().getComponent<engine::RigidBody>(), nullptr);
    const float y = para->transform().position().y;
    world.seconds(0.5);
    EXPECT_LT(para->transform().position().y, y - 0.5f); // falls under gravity
}

} // namespace
