// The generated gameplay scene, built through the scene reader: its route, start locations and train,
// and a ride over it.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "game/GameTypes.h"
#include "game/core/GameConstants.h"
#include "game/driving/PathWay.h"
#include "game/driving/Way_Points.h"
#include "game/ride/TrainController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;

struct GeneratedLevelTest : ::testing::Test {
    GeneratedLevelTest() {
        game::registerGameTypes();
        engine::Resources::clear();
        engine::Resources::setRoots(engine::Resources::defaultRoots());
        engine::SceneFiles::install();
        std::string error;
        EXPECT_TRUE(engine::SceneFiles::loadBuildList(&error)) << error;
    }
    ~GeneratedLevelTest() override { engine::Resources::clear(); }

    game::TrainController* load(int levelNo) {
        game::GameConstants::levelNo = levelNo;
        EXPECT_TRUE(w.loadNow("Level_1"));
        return game::TrainController::Instance.get();
    }
    testing_support::TestWorld w;
};

TEST_F(GeneratedLevelTest, RouteComesFirstHasEnoughNodesAndStartsSitOnTheirNodes) {
    ASSERT_TRUE(w.loadNow("Level_1"));
    int pathAt = -1, trainAt = -1, i = 0;
    for (SceneObject* root : engine::SceneManager::active().roots()) {
        if (root->name == "Path") pathAt = i;
        if (root->name == "Train") trainAt = i;
        ++i;
    }
    ASSERT_GE(pathAt, 0);
    EXPECT_LT(pathAt, trainAt);
    SceneObject* path = SceneObject::find("Path");
    ASSERT_NE(path, nullptr);
    const auto& nodes = path->getComponent<game::PathWay>()->nodes;
    EXPECT_GT(nodes.size(), 360u);
    const int startNodes[10] = {0, 0, 41, 41, 124, 44, 162, 271, 0, 41};
    for (int level = 0; level < 10; ++level) {
        SceneObject* start = SceneObject::find("StartLocations/Start" + std::to_string(level + 1));
        ASSERT_NE(start, nullptr) << level;
        const glm::vec3 node = nodes[static_cast<std::size_t>(startNodes[level])]->transform().position();
        EXPECT_LT(glm::distance(start->transform().position(), node), 1e-3f) << level;
    }
    for (const char* car : {"Engine", "Bogie1", "Bogie2"})
        EXPECT_NE(SceneObject::find(std::string("Train/") + car), nullptr) << car;
}

TEST_F(GeneratedLevelTest, TrainRunsAlongTheRouteAndBrakes) {
    game::TrainController* train = load(7);
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->engineWayPoint->currentNodeIndex, 271);
    const glm::vec3 from = train->engineWayPoint->sceneObject().transform().position();
    w.seconds(10);
    EXPECT_GT(train->nodeIndex, 280);
    const glm::vec3 to = train->engineWayPoint->sceneObject().transform().position();
    EXPECT_GT(glm::distance(from, to), 60.0f);
    // The bogies keep behind the engine on the route.
    EXPECT_LE(train->bogie2WayPoint->currentNodeIndex, train->bogie1WayPoint->currentNodeIndex);
    EXPECT_LE(train->bogie1WayPoint->currentNodeIndex, train->nodeIndex);
    train->isStoped = true;
    w.frame();
    const glm::vec3 held = train->engineWayPoint->sceneObject().transform().position();
    w.seconds(2);
    EXPECT_EQ(train->engineWayPoint->sceneObject().transform().position(), held);
}

TEST_F(GeneratedLevelTest, LevelNineReachesItsEndNode) {
    game::TrainController* train = load(8);
    ASSERT_NE(train, nullptr);
    w.seconds(40);
    EXPECT_GE(train->nodeIndex, 41);
    EXPECT_EQ(w.log.count("timesUp skipped"), 1u);
}

} // namespace
