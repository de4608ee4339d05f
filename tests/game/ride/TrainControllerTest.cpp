/*
 * Tests how a train ride is set up from the level number, how it brakes and waits, and when it
 * ends the level. The fixture's load() sets the level number, then builds a straight route with an
 * engine, two bogies and an optional player, and hands back pointers to the parts. The
 * controller's set-up runs within that load, so start node, stops and gun position can be checked
 * before the first frame. After that the tests step frames and watch the node index, the
 * followers' speed and the level outcome. The level number and the outcome are shared by the whole
 * program, so they are reset after each test.
 */
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameTypes.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelOutcome.h"
#include "game/driving/PathWay.h"
#include "game/driving/Way_Points.h"
#include "game/ride/HudCameraScript.h"
#include "game/ride/TrainController.h"
#include "game/weapons/JoyStick.h"
#include "game/weapons/JoyStickFPSController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::SceneObject;
using game::TrainController;
using game::Way_Points;

/// Node spacing of the test route, in units (a straight line along +z).
constexpr float kSpacing = 3.0f;

// The pointers refer to objects of the loaded scene and are good only until the next load.
struct Ride {
    TrainController* train = nullptr;
    Way_Points* followers[3] = {};
    SceneObject* gun = nullptr;
    SceneObject* gunParent = nullptr;
    SceneObject* lastBogie = nullptr;
    std::vector<SceneObject*> starts;
    game::JoyStickFPSController* player = nullptr;
};

// Builds the scene around one TrainController. Without a player the controller's link to it stays
// empty, which is how the tests reach the skipped HUD calls.
Ride buildRide(bool withPlayer, bool braked, float speed = 30) {
    Ride r;
    SceneObject* pathObject = SceneObject::create("Path");
    // Places 400 nodes, so node i lies at z = 3 * i and the last at 1197. That is well past 360,
    // the highest end node in the tests. The path component is added after its nodes exist.
    for (int i = 0; i < 400; ++i)
        SceneObject::create("Node" + std::to_string(i), pathObject)->transform().setPosition({0, 0, kSpacing * i});
    auto* path = pathObject->addComponent<game::PathWay>();
    SceneObject* locations = SceneObject::create("StartLocations");
    // The start node of each level by index, matching the start column of the table in the test
    // below.
    const int startNodes[10] = {0, 0, 41, 41, 124, 44, 162, 271, 0, 41};
    for (int i = 0; i < 10; ++i) {
        SceneObject* s = SceneObject::create("Start" + std::to_string(i), locations);
        // Each marker stands 2 units short of its node, so the node is still ahead. For level 2
        // that is 3 * 41 - 2 = 121.
        s->transform().setPosition({0, 0, kSpacing * startNodes[i] - 2});
        r.starts.push_back(s);
    }
    SceneObject* trainObject = SceneObject::create("Train");
    const char* names[3] = {"Engine", "Bogie1", "Bogie2"};
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = SceneObject::create(names[i], trainObject);
        // The engine sits at 0 and the bogies 4 and 8 units behind it.
        o->transform().setLocalPosition({0, 0, -4.0f * i});
        r.followers[i] = o->addComponent<Way_Points>();
        r.followers[i]->path = path;
    }
    r.lastBogie = r.followers[2]->sceneObject().parent() ? &r.followers[2]->sceneObject() : nullptr;
    r.gunParent = SceneObject::create("Carriage", trainObject);
    r.gun = SceneObject::create("PlayerPosition", r.gunParent);
    // An offset other than zero, so the test can see that the set-up really moves the gun.
    r.gun->transform().setLocalPosition({1, 2, 3});
    if (withPlayer) {
        // The player controller with a resting stick to aim from and a HUD; the HUD object stays
        // inactive, as only its weapon-switch request is reached from the train.
        SceneObject* stick = SceneObject::create("Stick");
        SceneObject* stickCamera = SceneObject::create("HudCamera");
        stickCamera->addComponent<engine::Camera>();
        stick->addComponent<game::JoyStick>()->cameraObject = stickCamera;
        r.player = SceneObject::create("Player")->addComponent<game::JoyStickFPSController>();
        r.player->joyStickObject = stick;
        SceneObject* hud = SceneObject::create("HUD");
        hud->setActive(false);
        r.player->hudCameraScript = hud->addComponent<game::HudCameraScript>();
    }
    r.train = trainObject->addComponent<TrainController>();
    r.train->engineWayPoint = r.followers[0];
    r.train->bogie1WayPoint = r.followers[1];
    r.train->bogie2WayPoint = r.followers[2];
    r.train->speed = speed;
    r.train->turnSpeed = 2;
    // A braked ride is stopped from its very first frame, not halted later.
    r.train->isStoped = braked;
    r.train->playerPosition = r.gun;
    r.train->lastBogie = r.lastBogie;
    for (SceneObject* s : r.starts) r.train->startLocations.emplace_back(s);
    // Left unset without a player; the controller then logs the calls it has to skip.
    if (r.player) r.train->joyStickFpsController = r.player;
    return r;
}

class TrainControllerTest : public ::testing::Test {
protected:
    // The types are registered and the store is emptied before each test, so no saved value from
    // an earlier one can steer the ride.
    void SetUp() override {
        game::registerGameTypes();
        engine::StoredSettings::deleteAll();
    }
    void TearDown() override {
        game::GameConstants::levelNo = 0;
        game::LevelOutcome::reset();
    }
    Ride load(int levelNo, bool withPlayer = true, bool braked = false, float speed = 30) {
        // Must come before the load, as the controller picks its start node, stops and end from
        // this number during set-up.
        game::GameConstants::levelNo = levelNo;
        Ride r;
        // The builder runs inside loadNow(), so r is filled by the time it is returned.
        w.scene("Ride", [&] { r = buildRide(withPlayer, braked, speed); });
        EXPECT_TRUE(w.loadNow("Ride"));
        return r;
    }
    testing_support::TestWorld w;
};

TEST_F(TrainControllerTest, EachLevelStartsOnItsNodeWithItsStopsGunAndButton) {
    struct Row {
        int start, end;
        int stop1, stop2;
        float wait;
    };
    // One row for each level index. Levels 0 and 2 alone have stops of their own and a wait of 10;
    // the others have both stops at node 0 and a wait of 60.
    const Row rows[10] = {
        {0, 80, 8, 38, 10},   {0, 80, 0, 0, 60},   {41, 82, 100, 200, 10}, {41, 82, 0, 0, 60},
        {124, 162, 0, 0, 60}, {44, 82, 0, 0, 60},  {162, 220, 0, 0, 60},   {271, 360, 0, 0, 60},
        {0, 41, 0, 0, 60},    {41, 82, 0, 0, 60},
    };
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        const Row& row = rows[level];
        Ride r = load(level);
        EXPECT_EQ(r.train->startNodeIndex, row.start);
        EXPECT_EQ(r.train->stopIndexes.at(static_cast<std::size_t>(level)), row.end);
        // Engine and bogies all head for the same node at first, even though they stand 4 units
        // apart.
        for (Way_Points* f : r.followers) EXPECT_EQ(f->currentNodeIndex, row.start);
        EXPECT_EQ(r.train->transform().position(), r.starts[static_cast<std::size_t>(level)]->transform().position());
        ASSERT_EQ(r.train->stopPoints.size(), 2u);
        EXPECT_EQ(r.train->stopPoints[0].index, row.stop1);
        EXPECT_EQ(r.train->stopPoints[1].index, row.stop2);
        EXPECT_EQ(r.train->stopPoints[0].waitTime, row.wait);
        EXPECT_FALSE(r.train->stopPoints[0].isLast);
        EXPECT_TRUE(r.train->stopPoints[1].isLast);
        // The HUD is reached through the player controller, so no request is skipped.
        EXPECT_EQ(w.log.count("hideWeaponSwitchButton"), 0u);
        // Level 5 is the exception: the gun moves to the last bogie, 3.8 units up and turned to
        // face backwards. In the other levels it stays on its carriage, with its offset and
        // rotation set to zero.
        if (level == 5) {
            EXPECT_EQ(r.gun->parent(), r.lastBogie);
            EXPECT_EQ(r.gun->transform().localPosition(), glm::vec3(0, 3.8f, 0));
            // Compared with a small tolerance, since the angle is worked out from a stored
            // rotation and may not be exactly 180.
            EXPECT_NEAR(r.gun->transform().localEulerAngles().y, 180.0f, 1e-3f);
        } else {
            EXPECT_EQ(r.gun->parent(), r.gunParent);
            EXPECT_EQ(r.gun->transform().localPosition(), glm::vec3(0));
            EXPECT_EQ(r.gun->transform().localEulerAngles(), glm::vec3(0));
        }
        // A stop node is recognised exactly and not as a range: on level 0 node 8 is a stop and
        // node 9 is not.
        EXPECT_TRUE(r.train->checkNodeStatus(row.stop1));
        EXPECT_FALSE(r.train->checkNodeStatus(row.stop1 + 1));
    }
}

TEST_F(TrainControllerTest, LevelOutsideTheTableStartsAtNodeZeroAndNeverEnds) {
    // The table covers 0 to 9, so these are the nearest numbers outside it on either side.
    for (int level : {-1, 10}) {
        SCOPED_TRACE(level);
        w.log.lines(); // keep the capture running
        // Clears what the round before has logged, so the count of 1 below belongs to this level
        // alone.
        engine::Log::clearCaptured();
        Ride r = load(level, true, false, 600);
        EXPECT_EQ(w.log.count("has no start or end node"), 1u);
        for (Way_Points* f : r.followers) EXPECT_EQ(f->currentNodeIndex, 0);
        // No start marker applies, so the train keeps the position it was created with.
        EXPECT_EQ(r.train->transform().position(), glm::vec3(0));
        EXPECT_EQ(r.train->stopPoints[0].waitTime, 60.0f);
        w.frame(200);
        // Node 41 is the lowest end node in the table. Passing it undecided shows that the ride
        // did not borrow the end of level 8.
        EXPECT_GT(r.train->nodeIndex, 41);
        EXPECT_FALSE(game::LevelOutcome::isDecided());
    }
}

TEST_F(TrainControllerTest, MissingPlayerSkipsTheHudButStillSetsUpTheRide) {
    // Every level hides the weapon-switch button; levels 3 to 5 then show it again.
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        engine::Log::clearCaptured();
        load(level, false);
        EXPECT_EQ(w.log.count("hideWeaponSwitchButton(true) skipped"), 1u);
        // The count is 1 for indexes 2, 3 and 4, which are the third to fifth levels, and 0 for
        // the rest. Exact counts also catch a request made twice.
        EXPECT_EQ(w.log.count("hideWeaponSwitchButton(false) skipped"), level >= 2 && level <= 4 ? 1u : 0u);
    }
    Ride r = load(2, false);
    for (Way_Points* f : r.followers) EXPECT_EQ(f->currentNodeIndex, 41);
    // The top speed is taken over from speed during set-up; the followers get it in the next
    // frame.
    EXPECT_EQ(r.train->maxSpeed, 30.0f);
    w.frame();
    EXPECT_EQ(r.followers[0]->speed, 30.0f);
}

TEST_F(TrainControllerTest, BrakingStopsAllThreeFollowersInTheSameFrame) {
    Ride r = load(0);
    // Gets the train moving first, so the stop below is a real change.
    w.frame(20);
    r.train->isStoped = true;
    w.frame();
    glm::vec3 held[3];
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.followers[i]->speed, 0.0f);
        held[i] = r.followers[i]->sceneObject().transform().position();
    }
    // Positions are compared exactly after 30 more frames: a braked follower may not creep at all.
    w.frame(30);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.followers[i]->sceneObject().transform().position(), held[i]);
    r.train->isStoped = false;
    w.frame();
    // A single frame brings back the full 30 units per second; there is no gradual start.
    for (Way_Points* f : r.followers) EXPECT_EQ(f->speed, 30.0f);
}

TEST_F(TrainControllerTest, LevelNineEndsAsSoonAsTheEngineHeadsForNode41) {
    // Without a result scene to load the ride goes on, so the frame of the outcome can be seen.
    Ride r = load(8);
    int frames = 0;
    // Ends when the engine heads for node 41. The frame limit keeps a train that never gets there
    // from hanging the test, and the check inside fails if the level ends too early.
    while (r.train->nodeIndex < 41 && frames < 2000) {
        ASSERT_FALSE(game::LevelOutcome::isDecided()) << "before node 41, node " << r.train->nodeIndex;
        w.frame();
        ++frames;
    }
    // Demands exactly 41, so the outcome below is tied to the first frame with that node.
    ASSERT_EQ(r.train->nodeIndex, 41);
    EXPECT_EQ(game::LevelOutcome::decided, "TimeUp");
    // The outcome is also kept in the store, where it outlasts the scene.
    EXPECT_EQ(engine::StoredSettings::getString("GameOver"), "TimeUp");
    // The end is asked for on every frame, so the result scene loads once it exists.
    w.scene("Game Over", [] {});
    w.frame();
    EXPECT_EQ(engine::SceneManager::activeName(), "Game Over");
}

// Level 8 ends at node 41 but level 0 at node 80, so reading the changed number during the ride
// would move the end. The other two values lie outside the table altogether.
TEST_F(TrainControllerTest, LevelNoChangedDuringTheRideKeepsTheEndNodeOfTheLevelSetUp) {
    // A script (or any code) may set levelNo while a ride runs; the ride ends where its own level ends.
    for (int changed : {2147483647, -1, 0}) {
        SCOPED_TRACE(changed);
        // The outcome of the previous round would otherwise still be set and trip the first check
        // in the loop.
        game::LevelOutcome::reset();
        Ride r = load(8);
        game::GameConstants::levelNo = changed;
        int frames = 0;
        while (r.train->nodeIndex < 41 && frames < 2000) {
            ASSERT_FALSE(game::LevelOutcome::isDecided()) << "before node 41, node " << r.train->nodeIndex;
            w.frame();
            ++frames;
        }
        EXPECT_EQ(r.train->nodeIndex, 41);
        EXPECT_EQ(game::LevelOutcome::decided, "TimeUp");
    }
}

TEST_F(TrainControllerTest, BrakedTrainNeverEndsTheLevel) {
    // The same level that ends at node 41 when it runs freely; braked, it must still be at node 0
    // after 600 frames.
    Ride r = load(8, true, true);
    w.frame(600);
    EXPECT_EQ(r.train->nodeIndex, 0);
    EXPECT_FALSE(game::LevelOutcome::isDecided());
    EXPECT_EQ(engine::SceneManager::activeName(), "Ride");
}

TEST_F(TrainControllerTest, EndNodeWithoutPlayerLogsOnce) {
    // The high speed gets the train to the end node within the 300 frames.
    Ride r = load(8, false, false, 600);
    w.frame(300);
    // The ride goes on without a player to end it, so the train may already be past node 41 here.
    EXPECT_GE(r.train->nodeIndex, 41);
    // The end condition goes on holding while the ride continues, yet the skipped call may be
    // reported just once.
    EXPECT_EQ(w.log.count("timesUp skipped"), 1u);
}

TEST_F(TrainControllerTest, StopWaitRunsOnGameTime) {
    Ride r = load(0);
    // Starts the wait by its name with a length of 1 second. The flag has to be set at once,
    // before any frame has run.
    r.train->startRoutine("trainShouldWait", {engine::Value(1.0f)});
    EXPECT_TRUE(r.train->isWaiting);
    // Checks at 0.9 s and 1.1 s enclose the 1 second wait from both sides.
    w.seconds(0.9);
    EXPECT_TRUE(r.train->isWaiting);
    w.seconds(0.2);
    EXPECT_FALSE(r.train->isWaiting);
}

} // namespace
