// The explosion and rocket templates under templates/Blasts: a copy of each does what its parts promise.
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/Instantiate.h"
#include "game/GameTypes.h"
#include "game/props/Fire_Missile.h"
#include "game/props/Fire_Rocket.h"
#include "game/props/Rocket.h"
#include "game/weapons/MGE_rocketExplosionOnContactCSharp.h"
#include "game/weapons/missile.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;

// The world member is built before the constructor body runs, so registration and the fresh
// resource roots come after it. The destructor body empties the resources while the world still
// exists.
struct BlastTemplates : ::testing::Test {
    BlastTemplates() {
        game::registerGameTypes();
        engine::Resources::clear();
        engine::Resources::setRoots(engine::Resources::defaultRoots());
    }
    ~BlastTemplates() override { engine::Resources::clear(); }
    // A template that can't be loaded is recorded as a non-fatal failure and gives back nullptr,
    // so callers need their own ASSERT_NE before they use the copy.
    SceneObject* copy(const std::string& path, SceneObject* parent = nullptr) {
        auto t = engine::Resources::load<engine::Template>(path);
        EXPECT_TRUE(t.exists()) << path;
        return t.exists() ? engine::instantiate(t, parent) : nullptr;
    }
    testing_support::TestWorld world;
};

TEST_F(BlastTemplates, ExplosionAndSmokeBurstWithTheirSoundAndGoOut) {
    SceneObject* boom = copy("Blasts/Explosion");
    ASSERT_NE(boom, nullptr);
    world.frame();
    EXPECT_GT(boom->getComponent<engine::ParticleEmitter>()->particleCount(), 0);
    EXPECT_TRUE(boom->getComponent<engine::AudioSource>()->isPlaying());
    SceneObject* fireball = boom->findChild("Fireball");
    ASSERT_NE(fireball, nullptr);
    EXPECT_TRUE(fireball->activeSelf());
    world.seconds(0.7);
    EXPECT_FALSE(fireball->activeSelf());
    // Burnt out, the explosion switches itself off: a copy left at every hit costs nothing per frame.
    EXPECT_TRUE(boom->activeSelf());
    // Together with the 0.7 seconds above this makes about 3.1 seconds since the burst; at 0.7 the
    // fireball is out but its parent must still be active.
    world.seconds(2.4);
    EXPECT_FALSE(boom->activeSelf());
    SceneObject* smoke = copy("Blasts/Smoke");
    ASSERT_NE(smoke, nullptr);
    world.seconds(1);
    EXPECT_GT(smoke->getComponent<engine::ParticleEmitter>()->particleCount(), 0);
    world.seconds(5);
    EXPECT_FALSE(smoke->activeSelf());
}

TEST_F(BlastTemplates, RacksFireTheirTemplateRocketsAndMissilesWhichLiftOffTwoSecondsLater) {
    struct Case {
        const char* path;
        const char* exhaust;
    };
    // Both kinds go through the same checks, differing only in template path, exhaust child and
    // the rack component that gives the order.
    for (const Case c : {Case{"Blasts/Rocket", "Exhaust"}, Case{"Blasts/RackMissile", "ExhaustBig"}}) {
        SCOPED_TRACE(c.path);
        SceneObject* rack = world.object("Rack");
        SceneObject* shot = copy(c.path, rack);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(shot->getComponent<game::MGE_rocketExplosionOnContactCSharp>()->Explosion_Prefab.exists());
        const std::string kind = c.path;
        if (kind == "Blasts/Rocket") {
            auto* r = rack->addComponent<game::Fire_Rocket>();
            r->RocketList.push_back(shot->getComponent<game::Rocket>());
            world.frame();
            r->fireRocket();
        } else {
            auto* m = rack->addComponent<game::Fire_Missile>();
            m->missileList.push_back(shot->getComponent<game::missile>());
            world.frame();
            m->fireMissile();
        }
        SceneObject* exhaust = shot->findChild(c.exhaust);
        ASSERT_NE(exhaust, nullptr);
        const glm::vec3 start = shot->transform().position();
        // The comparison below is exact: 1.9 seconds after the order the shot must not have moved
        // at all. The further 1.1 seconds bring the time to 3.0, which leaves about one second of
        // flight after ignition at two seconds, enough to cover more than 10 units.
        world.seconds(1.9);
        EXPECT_EQ(shot->transform().position(), start);
        world.seconds(1.1);
        EXPECT_TRUE(exhaust->activeSelf());
        EXPECT_EQ(shot->transform().parent(), nullptr); // it has left its rack
        EXPECT_GT(glm::distance(shot->transform().position(), start), 10.0f);
        // The shot is no longer a child of the rack by now, so destroying the rack would not take
        // it along; it has to be destroyed by itself before the next case.
        SceneObject::destroy(rack);
        SceneObject::destroy(shot);
        world.frame();
    }
}

} // namespace
