/*
 * Checks cars that follow a path of nodes and traffic cars that brake for obstacles and signal
 * zones. Objects are created in a scene callback, which also hands pointers out to the test, so
 * those pointers are usable only after the scene has been loaded. From there a test either
 * advances frames or calls a traffic method such as applyProbe or enterZone directly to check one
 * decision on its own. In the traffic tests functionState 0 stands for accelerating and 1 for
 * slowing down.
 */
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/GameTypes.h"
#include "game/driving/PathWay.h"
#include "game/driving/Taffic.h"
#include "game/driving/WayPointsCSharp.h"
#include "game/driving/Way_Points.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::SceneObject;
using game::PathWay;
using game::Way_Points;

struct Route {
    PathWay* path = nullptr;
    Way_Points* follower = nullptr;
    SceneObject* car = nullptr;
};

/// A path of nodes at the given points and one follower at the origin facing +z.
Route buildRoute(const std::vector<glm::vec3>& points, bool circular, float speed, float turnSpeed) {
    Route r;
    SceneObject* pathObject = SceneObject::create("Path");
    for (std::size_t i = 0; i < points.size(); ++i)
        SceneObject::create("Node" + std::to_string(i), pathObject)->transform().setPosition(points[i]);
    r.path = pathObject->addComponent<PathWay>();
    r.path->isCircular = circular;
    r.car = SceneObject::create("Car");
    r.follower = r.car->addComponent<Way_Points>();
    r.follower->path = r.path;
    r.follower->speed = speed;
    r.follower->turnSpeed = turnSpeed;
    return r;
}

class WayPointsTest : public ::testing::Test {
protected:
    void SetUp() override { game::registerGameTypes(); }
    testing_support::TestWorld w;
};

TEST_F(WayPointsTest, NodesAreEveryShownDescendantInPreOrder) {
    PathWay* path = nullptr;
    w.scene("S", [&] {
        SceneObject* p = SceneObject::create("Path");
        SceneObject* a = SceneObject::create("A", p);
        SceneObject::create("A1", a);
        SceneObject::create("Hidden", p)->setActive(false);
        SceneObject::create("B", p);
        path = p->addComponent<PathWay>();
    });
    ASSERT_TRUE(w.loadNow("S"));
    std::vector<std::string> names;
    // No frame has run yet, so the list is already filled by loading the scene. A child follows
    // its parent directly, which puts A1 before B; the path object itself and the hidden node are
    // left out.
    for (auto& n : path->nodes) names.push_back(n->name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B"}));
}

TEST_F(WayPointsTest, StepIsCappedAtOneUnitPerFrame) {
    w.engine.setFixedStep(1.0 / 30.0);
    Route r;
    // At 200 units per second and 30 frames per second a step would be 200 / 30 = 6.7 units; the
    // cap cuts it to 1. The first node is 100 away, so no change of node disturbs the measurement.
    w.scene("S", [&] { r = buildRoute({{0, 0, 100}, {0, 0, 200}}, false, 200, 1); });
    ASSERT_TRUE(w.loadNow("S"));
    w.frame();
    const float z0 = r.car->transform().position().z;
    w.frame();
    EXPECT_NEAR(r.car->transform().position().z - z0, 1.0f, 1e-4f);
}

TEST_F(WayPointsTest, CircularPathNeverHeadsForItsLastNode) {
    Route r;
    w.scene("S", [&] { r = buildRoute({{0, 0, 3}, {0, 0, 6}, {0, 0, 9}, {0, 0, 12}, {0, 0, 15}}, true, 60, 0); });
    ASSERT_TRUE(w.loadNow("S"));
    // Records a node index only when it changes, beginning with the one set after loading, so the
    // list shows the order of targets and not the time spent on each.
    std::vector<int> headed{r.follower->currentNodeIndex};
    for (int i = 0; i < 40; ++i) {
        w.frame();
        if (headed.back() != r.follower->currentNodeIndex) headed.push_back(r.follower->currentNodeIndex);
    }
    ASSERT_GE(headed.size(), 5u);
    // With five nodes the target goes back to 0 after index 3, so index 4 is never aimed for.
    EXPECT_EQ(std::vector<int>(headed.begin(), headed.begin() + 5), (std::vector<int>{0, 1, 2, 3, 0}));
    for (int n : headed) EXPECT_NE(n, 4);
}

TEST_F(WayPointsTest, OpenPathEndsNearItsLastNodeAndSwitchesOff) {
    Route r;
    w.scene("S", [&] { r = buildRoute({{0, 0, 5}, {3, 0, 10}, {0, 0, 15}}, false, 30, 20); });
    ASSERT_TRUE(w.loadNow("S"));
    // Two seconds at 30 units per second allow for 60 units, while the path is under 17 long, so
    // the car has ample time to finish.
    w.frame(120);
    EXPECT_FALSE(r.follower->enabled());
    EXPECT_EQ(r.follower->currentNodeIndex, 2);
    // The follower stops once it is close to the last node, not exactly on it, and the index stays
    // at that node instead of running past the end.
    EXPECT_LT(glm::distance(r.car->transform().position(), glm::vec3(0, 0, 15)), 2.0f);
    const glm::vec3 at = r.car->transform().position();
    w.frame(10);
    EXPECT_EQ(r.car->transform().position(), at);
}

TEST_F(WayPointsTest, CustomStartHeadsForTheNamedNode) {
    Route r;
    w.scene("S", [&] {
        r = buildRoute({{0, 0, 5}, {0, 0, 10}, {0, 0, 15}}, false, 0, 0);
        r.follower->isCustomStart = true;
        r.follower->currentNodeIndex = 0;
        // This is a separate object that shares only its name with the third node. The name
        // overrides the index of 0 set above, and the reference is then replaced by the real node
        // of the path.
        r.follower->objectToMoveTowards = SceneObject::create("Node2"); // names the start node
    });
    ASSERT_TRUE(w.loadNow("S"));
    w.frame();
    EXPECT_EQ(r.follower->currentNodeIndex, 2);
    EXPECT_EQ(r.follower->objectToMoveTowards.get(), r.path->nodes[2].get());

    // A new path starts again from node 0, and the follower is not following right after the call,
    // even though the path is the same one.
    r.follower->setNewPath(r.path);
    EXPECT_EQ(r.follower->currentNodeIndex, 0);
    EXPECT_FALSE(r.follower->isFollowing());
}

// ---- traffic ----

TEST_F(WayPointsTest, TrafficProbeDecidesBetweenSlowingAndAccelerating) {
    struct Case {
        std::vector<std::string> hits;
        int before;
        int after;
    };
    const Case cases[] = {
        {{"Truck"}, 0, 1},          // middle ray on a truck
        {{"Hardle", "Hardle"}, 0, 1},
        {{}, 1, 0},                 // all rays clear
        {{"Untagged"}, 1, 1},       // other tags leave the state alone
        {{"Untagged"}, 0, 0},
    };
    game::WayPointsCSharp* car = nullptr;
    w.scene("S", [&] { car = SceneObject::create("Car")->addComponent<game::WayPointsCSharp>(); });
    ASSERT_TRUE(w.loadNow("S"));
    for (const Case& c : cases) {
        // The same car serves all cases, so its state is set before each one. That also shows that
        // other tags keep whichever state was there.
        car->functionState = c.before;
        car->applyProbe(c.hits);
        EXPECT_EQ(car->functionState, c.after) << c.hits.size();
    }
}

TEST_F(WayPointsTest, TrafficAcceleratesToTheLimitAndSlowsToAStop) {
    game::WayPointsCSharp* car = nullptr;
    w.scene("S", [&] { car = SceneObject::create("Car")->addComponent<game::WayPointsCSharp>(); });
    ASSERT_TRUE(w.loadNow("S"));
    w.frame();
    // The car starts from rest and gains 0.64 in its first frame; thirty more frames are enough to
    // reach the limit of 10, where the speed stays.
    EXPECT_NEAR(car->currentSpeed, 0.64f, 1e-5f);
    w.frame(30);
    EXPECT_FLOAT_EQ(car->currentSpeed, 10.0f);

    int frames = 0;
    // Slow is called directly, without frames in between, so nothing accelerates the car
    // meanwhile. The limit of 100 keeps the loop from running forever if the speed never reaches
    // 0.
    while (car->currentSpeed > 0 && frames < 100) {
        car->functionState = 1;
        car->Slow();
        ++frames;
    }
    EXPECT_EQ(frames, 22);
    // The loop sets the state to 1 before each call, so this 0 comes from the last Slow, which
    // hands the car back to accelerating when it stops.
    EXPECT_EQ(car->functionState, 0);
}

TEST_F(WayPointsTest, SignalZoneSlowsTrafficAndMovesToTheNextWaypoint) {
    game::WayPointsCSharp* car = nullptr;
    w.scene("S", [&] {
        car = SceneObject::create("Car")->addComponent<game::WayPointsCSharp>();
        car->waypoints = {SceneObject::create("W0"), SceneObject::create("W1")};
    });
    ASSERT_TRUE(w.loadNow("S"));
    car->enterZone("signal");
    EXPECT_EQ(car->functionState, 1);
    EXPECT_EQ(car->WPindexPointer, 1);
    // With two waypoints the second zone moves the index from 1 back to 0. Zones with another tag,
    // such as "Road", leave the state alone.
    car->enterZone("signal");
    EXPECT_EQ(car->WPindexPointer, 0);
    car->functionState = 0;
    car->enterZone("Road");
    EXPECT_EQ(car->functionState, 0);
}

TEST_F(WayPointsTest, SimpleTrafficTurnsOnlyInsideASignalZone) {
    game::Taffic* car = nullptr;
    w.scene("S", [&] {
        car = SceneObject::create("Car")->addComponent<game::Taffic>();
        car->speed = 5;
        car->tempobj = SceneObject::create("Heading");
    });
    ASSERT_TRUE(w.loadNow("S"));
    w.frame(10);
    EXPECT_NEAR(car->transform().eulerAngles().y, 0.0f, 1e-3f);
    // The same ten frames that left the heading at 0 now turn the car by more than 10 degrees, so
    // being inside the zone makes the difference.
    car->enterZone("signal");
    w.frame(10);
    const float turned = car->transform().eulerAngles().y;
    EXPECT_GT(turned, 10.0f);
    car->exitZone("signal");
    // Leaving stops the turn where it is; the car does not swing back to its old heading.
    w.frame(10);
    EXPECT_NEAR(car->transform().eulerAngles().y, turned, 1e-3f);
}

// The probe rays see a "Truck" across the road through the physics world; the car's own collider never
// counts, so once the truck is gone the road reads clear and the car accelerates again. A signal zone
// (a trigger) slows it when it drives in.
TEST_F(WayPointsTest, TrafficProbeAndSignalZoneWorkThroughPhysics) {
    game::WayPointsCSharp* car = nullptr;
    SceneObject* truck = nullptr;
    w.scene("S", [&] {
        SceneObject* carObject = SceneObject::create("Car");
        carObject->addComponent<engine::BoxCollider>()->size = {2, 1.5f, 4};
        carObject->addComponent<engine::RigidBody>()->isKinematic = true;
        car = carObject->addComponent<game::WayPointsCSharp>();
        car->waypoints = {SceneObject::create("W0"), SceneObject::create("W1")};
        truck = SceneObject::create("Truck");
        truck->tag = "Truck";
        // The car's box reaches to z = 2 and the truck's begins at 3.5, so they do not touch and
        // the truck can be noticed only from a distance.
        truck->transform().setPosition({0, 0.5f, 4});
        truck->addComponent<engine::BoxCollider>()->size = {3, 2, 1};
    });
    ASSERT_TRUE(w.loadNow("S"));
    car->currentSpeed = 5; // driving, so slowing down does not end at once in a stop
    w.frame(3);
    EXPECT_EQ(car->functionState, 1) << "the truck ahead slows the car";
    EXPECT_LT(car->currentSpeed, 5.0f);
    SceneObject::destroy(truck);
    w.frame(3);
    EXPECT_EQ(car->functionState, 0) << "its own collider does not block the road";

    // The zone appears at the origin, where the car started, and acts through its tag, the same
    // text that enterZone is given in the tests above.
    SceneObject* zone = SceneObject::create("Zone");
    zone->tag = "signal";
    zone->addComponent<engine::BoxCollider>()->isTrigger = true;
    w.frame(3);
    // Entering counts once: with two waypoints a second advance during the three frames would have
    // brought the index back to 0.
    EXPECT_EQ(car->WPindexPointer, 1);
}

} // namespace
