/*
 * Moves an object along a three-point path and checks where it is and how often the end event
 * fires. The fixture builds the waypoints as children of one object, gives the mover a speed of 10
 * and counts endReached in a separate component on the same object. Each case starts the mover and
 * advances time, so positions follow from speed times seconds.
 */
#include "engine/core/Registry.h"
#include "engine/path/PathMover.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::PathLoop;
using engine::PathMover;
using engine::SceneObject;

namespace {

/// Counts end-reached events of a mover.
class EndCounter : public engine::Component {
public:
    int ends = 0;
};

struct PathMoverTest : ::testing::Test {
    PathMoverTest() {
        engine::TypeRegistry::instance().add<EndCounter>("PathEndCounter");
        SceneObject* path = world.object("Path");
        const glm::vec3 points[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
        for (int i = 0; i < 3; ++i) world.object("P" + std::to_string(i), path)->transform().setPosition(points[i]);
        mover_obj = world.object("Para");
        mover = mover_obj->addComponent<PathMover>();
        mover->path = path;
        mover->speed = 10; // the path is 20 units long: 2 s
        counter = mover_obj->addComponent<EndCounter>();
        // c copies the pointer, so the handler does not go through the fixture.
        mover->endReached.subscribe(counter, [c = counter] { ++c->ends; });
    }
    glm::vec3 pos() const { return mover_obj->transform().position(); }
    testing_support::TestWorld world;
    SceneObject* mover_obj;
    PathMover* mover;
    EndCounter* counter;
};

TEST_F(PathMoverTest, ReachesTheEndOnceAndStopsExactlyThere) {
    mover_obj->transform().setPosition({50, 50, 50});
    mover->startMove();
    EXPECT_EQ(pos(), glm::vec3(0, 0, 0)); // starts on the first waypoint
    world.seconds(1);
    // 10 units in one second reach the corner at (10, 0, 0); the margin allows for frame steps.
    EXPECT_NEAR(pos().x, 10, 0.2f);
    world.seconds(3);
    EXPECT_EQ(pos(), glm::vec3(10, 0, 10));
    EXPECT_EQ(counter->ends, 1);
    EXPECT_FALSE(mover->isMoving());
}

TEST_F(PathMoverTest, StopHoldsAndRaisesNothingAndResumeGoesOn) {
    mover->startMove();
    world.seconds(0.5);
    mover->stop();
    const glm::vec3 held = pos();
    world.seconds(3);
    EXPECT_EQ(pos(), held);
    EXPECT_EQ(counter->ends, 0);
    mover->resume();
    world.seconds(3);
    EXPECT_EQ(pos(), glm::vec3(10, 0, 10));
    EXPECT_EQ(counter->ends, 1);
}

TEST_F(PathMoverTest, RemovalMidPathEndsEverything) {
    mover->startMove();
    world.seconds(0.5);
    engine::destroyComponent(mover);
    // A frame runs before the position is sampled, so the removal has taken effect by then.
    world.frame();
    const glm::vec3 held = pos();
    world.seconds(3);
    EXPECT_EQ(pos(), held);
    EXPECT_EQ(counter->ends, 0);
}

TEST_F(PathMoverTest, RemovalFromTheEndEventIsSafe) {
    // Runs while endReached is being raised, so the mover is destroyed by its own event. Loop
    // would otherwise carry on past the end.
    mover->endReached.subscribe(counter, [m = mover] { engine::destroyComponent(m); });
    mover->loopType = PathLoop::Loop;
    mover->startMove();
    world.seconds(5);
    EXPECT_EQ(counter->ends, 1);
    EXPECT_EQ(mover_obj->getComponent<PathMover>(), nullptr);
}

TEST_F(PathMoverTest, PingPongTurnsBackAndOrientsAlongThePath) {
    mover->loopType = PathLoop::PingPong;
    mover->orientToPath = true;
    mover->startMove();
    world.seconds(0.5);
    EXPECT_NEAR(mover_obj->transform().forward().x, 1, 1e-4f);
    world.seconds(2.5); // 20 units out and 10 back
    EXPECT_NEAR(pos().x, 10, 0.2f);
    EXPECT_NEAR(pos().z, 0, 0.2f);
    // Turning back at the far end counts as one end; three seconds are too short to get home,
    // which takes four.
    EXPECT_EQ(counter->ends, 1);
}

} // namespace
