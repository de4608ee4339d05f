/*
 * Drives missile, bullet, blast zone and rack rocket components through a small simulated world,
 * mostly by calling their contact and trigger handlers directly with hand-built contacts. The
 * fixture registers the game types and puts the time scale and the level outcome into a known
 * state. The table-driven tests build new objects for a row, run a frame, deliver the contact and
 * check destruction, health and explosions. They then destroy the row's objects by name, because
 * later rows count and look up objects by the same names.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/Template.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameTypes.h"
#include "game/core/LevelOutcome.h"
#include "game/enemies/Enemy.h"
#include "game/weapons/BlastManager.h"
#include "game/weapons/BulletHandler.h"
#include "game/weapons/CameraShake.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/weapons/MissileScript.h"
#include "game/weapons/missile.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::SceneObject;

namespace {

/// An explosion template whose copies are named "Boom", so a test can count them. Each world's reset
/// drops the last one, so it is added again.
engine::Ref<engine::Template> boom() {
    static engine::Ref<engine::Template> t;
    if (!t.exists()) {
        auto asset = std::make_unique<engine::Template>();
        asset->file = "templates/Tests/Boom.json";
        std::string error;
        // A fatal assertion needs a function that returns void, so a parse failure is only
        // recorded here and the template is still registered. The file path is also read before
        // the asset is moved away below.
        EXPECT_TRUE(engine::parseJson(R"({"name": "Boom"})", asset->file, asset->root, error)) << error;
        t = engine::Resources::add<engine::Template>("Tests/Boom", std::move(asset));
    }
    return t;
}

// Fills in only the object and the point; the other contact fields keep their defaults. The point
// may be left out where the place of the hit is not checked.
engine::Contact contactWith(SceneObject* other, glm::vec3 point = glm::vec3(0.0f)) {
    engine::Contact c;
    c.object = other;
    c.point = point;
    return c;
}

// The world member is constructed before the constructor body, so registration and the scene below
// happen with a live world. The level outcome is static and outlives a fixture, which is why it is
// reset at both ends.
struct Projectiles : ::testing::Test {
    Projectiles() {
        game::registerGameTypes();
        engine::Time::setTimeScale(1.0f);
        game::LevelOutcome::reset();
        world.scene("Game Over", [] {});
    }
    ~Projectiles() override { game::LevelOutcome::reset(); }

    // Looks only through objects tagged "Untagged", so an object of the right name with another
    // tag is not counted. The "Boom" copies are counted here because their template sets no tag.
    int countNamed(const std::string& name) {
        int n = 0;
        for (SceneObject* o : SceneObject::findAllWithTag("Untagged"))
            if (o->name == name) ++n;
        return n;
    }

    testing_support::TestWorld world;
};

// ---- missiles ----

/// A player controller on a bare object: only its health and hit reaction are used.
game::JoyStickFPSController* playerController(testing_support::TestWorld& world) {
    auto* p = world.object("Player")->addComponent<game::JoyStickFPSController>();
    p->setEnabled(false); // no stick in this world: only its health is used
    p->playerHealth = 200;
    return p;
}

// In the rows that cost health, 200 less the hit power of 20 leaves 180. The last row leaves the
// controller reference empty: the missile must still explode on the engine, and the player keeps
// 200.
TEST_F(Projectiles, EnemyMissileCountsOnlyTheEngineOrItsTarget) {
    struct Case {
        const char* other;
        bool withController;
        bool explodes;
        int health;
    };
    const Case cases[] = {{"Engine", true, true, 180}, {"Player", true, true, 180}, {"Tree", true, false, 200},
                          {"Engine", false, true, 200}};
    for (const Case& c : cases) {
        game::JoyStickFPSController* player = playerController(world);
        // The "Player" row touches the target itself; the others touch a new object of that name.
        // Comparing with a std::string compares the text, not the two pointers.
        SceneObject* other = c.other == std::string("Player") ? &player->sceneObject() : world.object(c.other);
        auto* m = world.object("Missile")->addComponent<game::MissileScript>();
        m->explosion = boom();
        m->shotByEnemy = true;
        m->hitPower = 20;
        // The target is the player in all four rows, so the engine rows explode because of what
        // was touched and not because it was the target.
        m->target = &player->sceneObject();
        if (c.withController) m->joyStickFpsController = player;
        world.frame();
        m->onContactBegin(contactWith(other));
        // The missile is inspected before the next frame, while its pointer can still be read
        // after the destroy request.
        EXPECT_EQ(m->sceneObject().isDestroyed(), c.explodes) << c.other;
        EXPECT_EQ(countNamed("Boom"), c.explodes ? 1 : 0) << c.other;
        EXPECT_EQ(player->playerHealth, c.health) << c.other;
        // The inner loop ends only because an object already marked for destruction is no longer
        // found. Leftover copies would spoil the explosion count of the next row.
        for (const char* n : {"Boom", "Player", "Missile", "Engine", "Tree"})
            while (SceneObject* o = SceneObject::find(n)) SceneObject::destroy(o);
        world.frame();
    }
}

// Hit power and life are both 2000, so one accepted hit brings the enemy to exactly 0. In the
// "parachute" row the target is the child object, yet the damage must reach the Enemy on its
// parent.
TEST_F(Projectiles, PlayerMissileDamagesItsTargetOnlyThroughParachutesToo) {
    struct Case {
        const char* hit; // "target", "parachute", "other", "none"
        int targetLife;
        bool explodes;
    };
    const Case cases[] = {{"target", 0, true}, {"parachute", 0, true}, {"other", 2000, false}, {"none", 2000, false}};
    for (const Case& c : cases) {
        SceneObject* trooper = world.object("Trooper");
        trooper->tag = "EnemyParatroop";
        SceneObject* chute = world.object("Chute", trooper);
        chute->tag = "EnemyParachute";
        auto* enemy = trooper->addComponent<game::Enemy>();
        enemy->life = 2000;
        SceneObject* stranger = world.object("Stranger");
        stranger->addComponent<game::Enemy>()->life = 2000;
        auto* m = world.object("Missile")->addComponent<game::MissileScript>();
        m->explosion = boom();
        m->hitPower = 2000;
        const std::string hit = c.hit;
        // "other" keeps the trooper as target but touches the stranger, while "none" has no target
        // at all. In both rows the missile must pass by without exploding.
        SceneObject* target = hit == "parachute" ? chute : hit == "none" ? nullptr : trooper;
        m->target = target;
        world.frame();
        m->onContactBegin(contactWith(hit == "other" || hit == "none" ? stranger : target));
        EXPECT_EQ(m->sceneObject().isDestroyed(), c.explodes) << c.hit;
        EXPECT_EQ(enemy->life, c.targetLife) << c.hit;
        // The stranger carries an Enemy with full life in each row, so damage given to the wrong
        // object would show here.
        EXPECT_EQ(stranger->getComponent<game::Enemy>()->life, 2000) << c.hit;
        for (const char* n : {"Boom", "Trooper", "Stranger", "Missile"})
            while (SceneObject* o = SceneObject::find(n)) SceneObject::destroy(o);
        world.frame();
    }
}

// The missile starts about 100.5 units from the target. At speed 10 one second brings it to
// roughly 90.5, below the limit of 95. After the loss it must still exist at 9.8 seconds and be
// gone at about 10.1.
TEST_F(Projectiles, MissileHomesAndIsRemovedTenSecondsAfterItLosesALiveTarget) {
    // How the target is lost: removed, switched off, or killed (a dead enemy's collider is off, so the
    // missile could never touch it).
    for (const char* loss : {"destroyed", "inactive", "dead", "parachute of the dead"}) {
        const std::string how = loss;
        SceneObject* target = world.object("Heli");
        target->transform().setPosition({0, 0, 100});
        auto* enemy = target->addComponent<game::Enemy>();
        SceneObject* chute = world.object("Chute", target);
        chute->tag = "EnemyParachute";
        auto* m = world.object("Missile")->addComponent<game::MissileScript>();
        m->isMoveEnable = true;
        m->local = true;
        m->translationSpeedZ = 10;
        m->target = how == "parachute of the dead" ? chute : target;
        m->transform().setPosition({10, 0, 0});
        world.seconds(1);
        // Homing: it has turned towards the target and closed in on it.
        EXPECT_LT(glm::distance(m->transform().position(), target->transform().position()), 95.0f) << how;
        // The inactive case is why the clean-up at the end searches inactive objects too; a plain
        // search could miss the target and leave it for the next round.
        if (how == "destroyed") SceneObject::destroy(target);
        else if (how == "inactive") target->setActive(false);
        else enemy->isDead = true;
        // This frame lets the missile notice the loss before its heading is recorded. The later
        // comparison is exact, so the slightest further turn would fail.
        world.frame();
        const glm::quat heading = m->transform().rotation();
        world.seconds(9.8);
        EXPECT_FALSE(m->sceneObject().isDestroyed()) << how;
        EXPECT_EQ(m->transform().rotation(), heading) << how; // flies straight on
        world.seconds(0.3);
        // Searched by name, since the component pointer may be invalid once the missile has been
        // removed.
        EXPECT_EQ(SceneObject::find("Missile"), nullptr) << how;
        while (SceneObject* o = SceneObject::findIncludingInactive("Heli")) SceneObject::destroy(o);
        world.frame();
    }
}

// ---- bullets and the camera shake ----

struct ShakeCase {
    // Whether the Camera on "AttackInsideCamera" is enabled when the shell hits; this selects the
    // size of the lift.
    bool insideCamera;
    // Expected height of the main camera above its seat while the shake runs.
    float lift;
};

// The train moves one unit before each frame, and the lift is measured from where the seat is now.
// A shake that pinned the camera in world space would therefore fail. The test adds no CameraShake
// itself but expects to find one on the camera after the hit.
TEST_F(Projectiles, ShakeLiftsTheRidingCameraAndRestoresItsSeatExactly) {
    for (const ShakeCase c : {ShakeCase{false, 2.0f}, ShakeCase{true, 8.0f}}) {
        SceneObject* train = world.object("Train");
        SceneObject* camObject = world.object("MainCamera", train);
        camObject->transform().setLocalPosition({1, 3, -2});
        camObject->addComponent<engine::Camera>()->isMain = true;
        SceneObject* inside = world.object("AttackInsideCamera");
        inside->addComponent<engine::Camera>()->setEnabled(c.insideCamera);
        SceneObject* playerCollider = world.object("Cab");
        playerCollider->tag = "PlayerCollider";
        auto* b = world.object("Shell")->addComponent<game::BulletHandler>();
        b->explosion = boom();
        b->isBullet = true;
        world.frame();
        b->onContactBegin(contactWith(playerCollider, {0, 1, 2}));
        EXPECT_TRUE(b->sceneObject().isDestroyed()); // the shake outlives the shell
        for (int i = 0; i < 10; ++i) {
            train->transform().setPosition(train->transform().position() + glm::vec3(0, 0, 1));
            world.frame();
            const glm::vec3 seat = train->transform().transformPoint({1, 3, -2});
            // The lift must read the same after the restart at step 5. Had the second shake taken
            // the raised position as its seat, the offset would grow, for example from 2 to 4.
            EXPECT_NEAR(camObject->transform().position().y - seat.y, c.lift, 1e-4);
            // A second hit restarts the shake and keeps the seat it took first.
            if (i == 5) camObject->getComponent<game::CameraShake>()->shake(0.5f, c.lift);
        }
        // Longer than the half second given to the restarted shake, so it must have ended by now.
        world.seconds(0.6);
        // Compared without tolerance: even a small rounding error left from adding and removing an
        // offset would fail.
        EXPECT_EQ(camObject->transform().localPosition(), glm::vec3(1, 3, -2));
        EXPECT_FALSE(camObject->getComponent<game::CameraShake>()->isShaking);
        for (const char* n : {"Boom", "Train", "AttackInsideCamera", "Cab"})
            while (SceneObject* o = SceneObject::find(n)) SceneObject::destroy(o);
        world.frame();
    }
}

TEST_F(Projectiles, BulletContactsByWhatTheyHit) {
    struct Case {
        const char* name;
        const char* tag;
        bool isBullet;
        int explosions;
        // Checked straight after the contact, unlike the next field, which is checked 1.05 seconds
        // later.
        bool bulletGone;
        bool otherGoneAfterOneSecond;
    };
    // The two "Wall" rows differ only in isBullet: both explode, but only the bullet is removed.
    // The tagged crate is the reverse case, where the shell stays and the touched object goes
    // after a delay.
    const Case cases[] = {{"Jet", "Untagged", true, 0, false, false},
                          {"Wall", "Untagged", false, 1, false, false},
                          {"Wall", "Untagged", true, 1, true, false},
                          {"Crate", "EnemyTarget", true, 1, false, true}};
    for (const Case& c : cases) {
        SceneObject* other = world.object(c.name);
        other->tag = c.tag;
        auto* b = world.object("Shell")->addComponent<game::BulletHandler>();
        b->explosion = boom();
        b->isBullet = c.isBullet;
        world.frame();
        // A reference can still be asked whether its object exists after the object is gone, which
        // a raw pointer cannot.
        const engine::Ref<SceneObject> hit = other;
        b->onContactBegin(contactWith(other, {4, 5, 6}));
        EXPECT_EQ(countNamed("Boom"), c.explosions) << c.name;
        if (c.explosions) {
            EXPECT_EQ(SceneObject::find("Boom")->transform().position(), glm::vec3(4, 5, 6));
        }
        EXPECT_EQ(b->sceneObject().isDestroyed(), c.bulletGone) << c.name;
        world.seconds(1.05);
        EXPECT_EQ(!hit.exists(), c.otherGoneAfterOneSecond) << c.name;
        for (const char* n : {"Boom", "Shell", c.name})
            while (SceneObject* o = SceneObject::find(n)) SceneObject::destroy(o);
        world.frame();
    }
}

// ---- blast zones ----

TEST_F(Projectiles, BlastZoneEndsTheLevelOnlyForTheEngineAndNeverOverAWin) {
    struct Case {
        const char* toucher;
        const char* decidedBefore;
        bool crash;
    };
    const Case cases[] = {{"Engine", "", true}, {"Bogie", "", false}, {"Engine", "LevelComplete", false}};
    for (const Case& c : cases) {
        // The fixture resets the outcome once per test, but the third row decides a win that must
        // not reach another row.
        game::LevelOutcome::reset();
        if (*c.decidedBefore) game::LevelOutcome::decide(c.decidedBefore);
        // A known value is stored first, so that a zone that writes nothing reads back as "none"
        // and not as the "Crash" of an earlier row.
        engine::StoredSettings::setString("GameOver", "none");
        SceneObject* zone = world.object("Blast");
        auto* trigger = zone->addComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        auto* blast = zone->addComponent<game::BlastManager>();
        SceneObject* toucher = world.object(c.toucher);
        auto* body = toucher->addComponent<engine::BoxCollider>();
        world.frame();
        // The handler gets the collider directly, so the two boxes need not be moved into an
        // overlap.
        blast->onTriggerBegin(*body);
        EXPECT_EQ(engine::StoredSettings::getString("GameOver"), c.crash ? "Crash" : "none") << c.toucher;
        EXPECT_EQ(engine::SceneManager::isLoadPending(), c.crash) << c.toucher;
        world.frame();
        // A crash leaves a scene load pending. Loading "Test" here keeps it from showing up in the
        // next row's isLoadPending check.
        if (c.crash) world.loadNow("Test");
        for (const char* n : {"Blast", c.toucher})
            while (SceneObject* o = SceneObject::find(n)) SceneObject::destroy(o);
        world.frame();
    }
}

// ---- rack rockets ----

TEST_F(Projectiles, RackRocketIgnitesLiftsOffAfterTwoSecondsAndLeavesItsRack) {
    SceneObject* rack = world.object("Rack");
    SceneObject* r = world.object("Rocket", rack);
    SceneObject* small = world.object("Exhaust", r);
    SceneObject* big = world.object("ExhaustBig", r);
    // Both exhausts begin switched off, so finding them active after one frame shows that the
    // rocket lit them.
    small->setActive(false);
    big->setActive(false);
    auto* m = r->addComponent<game::missile>();
    m->missileExhaust = small;
    m->missileExhaustBig = big;
    m->speed = 10;
    m->fire = true;
    world.frame();
    EXPECT_TRUE(m->fired);
    EXPECT_TRUE(small->activeSelf() && big->activeSelf());
    // With the frame above this stays just short of two seconds. The further 0.2 seconds cross the
    // mark, and only then may the rocket launch and lose its parent.
    world.seconds(1.9);
    EXPECT_FALSE(m->launched);
    EXPECT_EQ(r->parent(), rack);
    world.seconds(0.2);
    EXPECT_TRUE(m->launched);
    EXPECT_EQ(r->parent(), nullptr);
    const float y = r->transform().position().y;
    rack->transform().setPosition({0, 0, 50}); // the rack moving on no longer carries it
    world.seconds(1);
    // Speed 10 for one second gives a climb of 10; the tolerance covers the steps of single
    // frames. The z check would read 50 if the rocket still hung on the rack.
    EXPECT_NEAR(r->transform().position().y - y, 10.0f, 0.3f);
    EXPECT_NEAR(r->transform().position().z, 0.0f, 1e-4);
}

} // namespace
