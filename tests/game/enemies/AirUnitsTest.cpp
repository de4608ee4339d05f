/*
 * Exercises paratroopers, helicopters, planes and release points on small hand-built objects
 * instead of a loaded scene. A shared fixture makes a player, a one-second path and enemies whose
 * fire is held at first. Each test then adds the component it is about, steps the world and
 * watches when the hold is lifted and the enemy's own range test opens fire. The components and
 * the enemy meet in shootingNotAllowed: the component sets it, and the enemy acts on it in its
 * next frames.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/path/PathMover.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameTypes.h"
#include "game/enemies/Aeroplane.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Helicopter.h"
#include "game/enemies/TroopsEnabler.h"
#include "game/enemies/paratroops.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::SceneObject;

namespace {

struct AirUnits : ::testing::Test {
    AirUnits() {
        game::registerGameTypes();
        engine::Time::setTimeScale(1.0f);
        player = world.object("Player");
        path = world.object("Path");
        world.object("P0", path)->transform().setPosition({0, 10, 20});
        world.object("P1", path)->transform().setPosition({0, 0, 20});
    }

    /// An enemy moved along `path` at 10 units per second (one second from top to bottom).
    game::Enemy* unit(const std::string& tag, SceneObject* parent = nullptr) {
        // The running number keeps names apart when a test makes several units of one tag, such as
        // "EnemyParatroop0" and "EnemyParatroop1".
        SceneObject* o = world.object(tag + std::to_string(count++), parent);
        o->tag = tag;
        if (tag == "EnemyParatroop") {
            // The children are added in the order the scene uses: parachute, landed model, muzzle.
            // The landed model stays off until the landing switches it on.
            world.object("Parachute", o)->tag = "EnemyParachute";
            world.object("Landed", o)->setActive(false);
        }
        world.object("Muzzle", o);
        auto* mover = o->addComponent<engine::PathMover>();
        mover->path = path;
        mover->speed = 10;
        auto* e = o->addComponent<game::Enemy>();
        e->player = player;
        // The player stands at the origin and the farthest path point, (0, 10, 20), is about 22.4
        // units away. The whole path is in range, so only shootingNotAllowed can hold the fire.
        e->shootingRange = 100;
        e->shootingNotAllowed = true;
        return e;
    }

    testing_support::TestWorld world;
    SceneObject* player = nullptr;
    SceneObject* path = nullptr;
    int count = 0;
};

TEST_F(AirUnits, ParatrooperLandsLosesItsParachuteShowsItsModelAndFires) {
    game::Enemy* e = unit("EnemyParatroop");
    SceneObject& self = e->sceneObject();
    self.addComponent<game::paratroops>();
    world.frame();
    self.getComponent<engine::PathMover>()->startMove();
    // The drop takes one second. This stops halfway, where fire must still be held, and the next
    // step ends at 1.05 s, just after the landing.
    world.seconds(0.5);
    EXPECT_TRUE(e->shootingNotAllowed);
    EXPECT_FALSE(e->isShootingActive);
    world.seconds(0.55); // landed
    EXPECT_TRUE(self.findChild("Landed")->activeSelf());
    EXPECT_FALSE(e->shootingNotAllowed);
    EXPECT_TRUE(e->isShootingActive);
    world.seconds(0.15);
    EXPECT_EQ(self.getComponent<engine::PathMover>(), nullptr);
    EXPECT_EQ(self.findChild("Parachute"), nullptr);
    // Called again (the mover is gone), it keeps the landed model.
    self.getComponent<game::paratroops>()->stopPathMover();
    world.frame();
    EXPECT_NE(self.findChild("Landed"), nullptr);
}

TEST_F(AirUnits, HelicopterAtItsPathsEndTurnsWhollyAndFires) {
    game::Enemy* e = unit("EnemyHeli");
    // The turret is there so that its release can be seen. While an external gun is assigned the
    // enemy turns only that gun; once it is dropped at the path's end, the whole body turns.
    e->externalGun = world.object("Turret", &e->sceneObject());
    e->sceneObject().addComponent<game::Helicopter>();
    world.frame();
    e->sceneObject().getComponent<engine::PathMover>()->startMove();
    world.seconds(1.05);
    EXPECT_FALSE(e->shootingNotAllowed);
    EXPECT_FALSE(e->externalGun.assigned());
    EXPECT_TRUE(e->isShootingActive);
    world.seconds(0.15);
    EXPECT_EQ(e->sceneObject().getComponent<engine::PathMover>(), nullptr);
}

TEST_F(AirUnits, PlaneZonesSwitchItsFiring) {
    game::Enemy* e = unit("EnemyPlane");
    auto* plane = e->sceneObject().addComponent<game::Aeroplane>();
    auto zone = [&](const char* tag) {
        SceneObject* z = world.object(tag);
        z->tag = tag;
        auto* c = z->addComponent<engine::BoxCollider>();
        c->isTrigger = true;
        return c;
    };
    world.frame();
    struct Step {
        engine::BoxCollider* zone;
        bool notAllowed;
        bool shooting;
    };
    // The steps build on one another and must stay in this order. The unrelated tag leaves the
    // initial hold unchanged, the start zone lifts it and the stop zone restores it.
    const Step steps[] = {{zone("Untagged"), true, false},
                          {zone("PlaneStartFiring"), false, true},
                          {zone("PlaneStopFiring"), true, false}};
    for (const Step& s : steps) {
        plane->onTriggerBegin(*s.zone);
        // The handler only changes the permission; the frame lets the enemy act on it before the
        // shooting state is read.
        world.frame();
        EXPECT_EQ(e->shootingNotAllowed, s.notAllowed) << s.zone->sceneObject().tag;
        EXPECT_EQ(e->isShootingActive, s.shooting) << s.zone->sceneObject().tag;
    }
    // Stopped: no further shot.
    const int shots = e->shotsFired();
    world.seconds(3);
    EXPECT_EQ(e->shotsFired(), shots);
}

TEST_F(AirUnits, ReleasePointDropsItsParatroopersOnePerSecondForTheCurrentLevelOnly) {
    struct Case {
        bool groupActive;
        int troops;
        const char* toucher;
        int releasedAfter4s;
    };
    // The first case is the working one. The others each change one thing that must prevent a
    // release: the group of another level, a collider that is not the engine, and an empty list.
    const Case cases[] = {{true, 3, "Engine", 3}, {false, 3, "Engine", 0}, {true, 3, "Bogie", 0}, {true, 0, "Engine", 0}};
    for (const Case& c : cases) {
        SceneObject* group = world.object("Level1");
        std::vector<SceneObject*> troopers;
        for (int i = 0; i < c.troops; ++i) {
            troopers.push_back(&unit("EnemyParatroop", group)->sceneObject());
            // The men are switched off one by one, apart from their group, so activeSelf later
            // tells a released man from one whose group is merely on.
            troopers.back()->setActive(false);
        }
        group->setActive(c.groupActive);
        auto* point = world.object("Point")->addComponent<game::TroopsEnabler>();
        for (SceneObject* t : troopers) point->troops.push_back(t);
        auto* engineCollider = world.object(c.toucher)->addComponent<engine::BoxCollider>();
        world.frame();
        point->onTriggerBegin(*engineCollider);
        if (c.releasedAfter4s) {
            const double start = engine::Time::gameTime();
            // Releases are awaited in list order, at 1, 2 and 3 seconds after the touch. The limit
            // of five seconds keeps a missing release from hanging the test.
            for (int i = 0; i < c.troops; ++i) {
                while (!troopers[static_cast<std::size_t>(i)]->activeSelf() && engine::Time::gameTime() - start < 5)
                    world.frame();
                EXPECT_NEAR(engine::Time::gameTime() - start, i + 1.0, 0.05) << "paratrooper " << i;
                EXPECT_TRUE(troopers[static_cast<std::size_t>(i)]->getComponent<engine::PathMover>()->isMoving());
            }
        }
        // Four seconds would be enough for all three releases, so the cases that expect none would
        // show a wrong one here.
        world.seconds(4);
        int released = 0;
        for (SceneObject* t : troopers) released += t->activeSelf() ? 1 : 0;
        EXPECT_EQ(released, c.releasedAfter4s) << c.toucher << " group " << c.groupActive;
        EXPECT_EQ(point->currentIndex, c.releasedAfter4s);
        EXPECT_EQ(engine::routineCount(point), 0);
        // The next case reuses these names, so every object bearing them is removed, the troopers
        // along with their group. The loop ends because a destroyed object is no longer found.
        for (const char* n : {"Level1", "Point", c.toucher})
            while (SceneObject* o = SceneObject::findIncludingInactive(n)) SceneObject::destroy(o);
        world.frame();
    }
}

} // namespace
