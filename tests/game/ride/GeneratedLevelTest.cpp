// The generated gameplay scene: its route, start locations and train, and a ride over it.
#include "engine/core/SceneObject.h"
#include "game/GameTypes.h"
#include "game/core/GameConstants.h"
#include "tests/support/TestWorld.h"
#include "tools/level_gen/LevelLoader.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Json = nlohmann::ordered_json;

const Json& level() {
    static const Json j = level_gen::readLevel(std::string(GUNRAIL_GENERATED_DIR) + "/scenes/Level_1.json");
    return j;
}

const Json* root(const std::string& name) {
    for (const Json& o : level().at("objects"))
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

/// Every object path of the file, for checking references.
void collectPaths(const Json& node, const std::string& prefix, std::set<std::string>& out) {
    if (!node.contains("name") || !node.contains("transform")) return;
    const std::string path = prefix.empty() ? node["name"].get<std::string>() : prefix + "/" + node["name"].get<std::string>();
    out.insert(path);
    for (const Json& c : node.value("children", Json::array())) collectPaths(c, path, out);
}

TEST(GeneratedLevelTest, RouteComesFirstHasEnoughNodesAndStartsSitOnTheirNodes) {
    const Json& objects = level().at("objects");
    int pathAt = -1, trainAt = -1;
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
        if (objects[i].value("name", "") == "Path") pathAt = i;
        if (objects[i].value("name", "") == "Train") trainAt = i;
    }
    ASSERT_GE(pathAt, 0);
    EXPECT_LT(pathAt, trainAt);
    const Json& nodes = root("Path")->at("children");
    EXPECT_GT(nodes.size(), 360u);
    const int startNodes[10] = {0, 0, 41, 41, 124, 44, 162, 271, 0, 41};
    const Json& starts = root("StartLocations")->at("children");
    ASSERT_EQ(starts.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(starts[i]["transform"]["position"], nodes[startNodes[i]]["transform"]["position"]) << i;

    std::set<std::string> paths;
    for (const Json& o : objects) collectPaths(o, "", paths);
    int refs = 0;
    std::function<void(const Json&)> check = [&](const Json& node) {
        for (const Json& c : node.value("components", Json::array()))
            for (const auto& [key, value] : c.items()) {
                std::vector<Json> values = value.is_array() ? std::vector<Json>(value.begin(), value.end()) : std::vector<Json>{value};
                for (const Json& v : values) {
                    if (!v.is_string() || key == "type" || key == "mesh" || key == "color") continue;
                    const std::string s = v.get<std::string>();
                    if (s.rfind("clip:", 0) == 0) continue;
                    ++refs;
                    EXPECT_TRUE(paths.count(s.substr(0, s.find(':')))) << key << " -> " << s;
                }
            }
        for (const Json& child : node.value("children", Json::array())) check(child);
    };
    for (const Json& o : objects) check(o);
    EXPECT_GT(refs, 15);
    for (const char* car : {"Engine", "Bogie1", "Bogie2"}) EXPECT_TRUE(paths.count(std::string("Train/") + car));
}

struct GeneratedRideTest : ::testing::Test {
    GeneratedRideTest() { game::registerGameTypes(); }
    game::TrainController* load(int levelNo, bool braked) {
        game::GameConstants::levelNo = levelNo;
        w.scene("Level_1", [braked] {
            Json copy = level();
            for (Json& o : copy["objects"])
                if (o.value("name", "") == "Train") o["components"][0]["isStoped"] = braked;
            level_gen::buildRide(copy, {"Path", "StartLocations", "Train"});
        });
        EXPECT_TRUE(w.loadNow("Level_1"));
        return game::TrainController::Instance.get();
    }
    testing_support::TestWorld w;
};

TEST_F(GeneratedRideTest, TrainRunsAlongTheRouteAndBrakes) {
    game::TrainController* train = load(7, false);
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

TEST_F(GeneratedRideTest, LevelNineReachesItsEndNode) {
    game::TrainController* train = load(8, false);
    ASSERT_NE(train, nullptr);
    w.seconds(40);
    EXPECT_GE(train->nodeIndex, 41);
    EXPECT_EQ(w.log.count("timesUp skipped"), 1u);
}

} // namespace
