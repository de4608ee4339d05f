// Every scene in the build list (hand-written and generated) and every template under assets/ builds
// with the engine's and the game's types, every reference resolved (the reader fails on any reference
// it cannot resolve).
#include "engine/core/Guard.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/Instantiate.h"
#include "engine/scene_io/SceneFiles.h"
#include "game/GameTypes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct AssetFilesTest : ::testing::Test {
    AssetFilesTest() {
        game::registerGameTypes();
        engine::Resources::clear();
        engine::Resources::setRoots(engine::Resources::defaultRoots());
        engine::SceneFiles::install();
    }
    ~AssetFilesTest() override { engine::Resources::clear(); }
    testing_support::TestWorld world;
};

TEST_F(AssetFilesTest, EveryBuildListSceneLoads) {
    std::string error;
    ASSERT_TRUE(engine::SceneFiles::loadBuildList(&error)) << error;
    const std::vector<std::string> scenes = engine::SceneManager::buildList();
    for (const std::string& name : scenes) {
        world.log.lines(); // the reader's error line, if any, is in the captured log
        EXPECT_TRUE(world.loadNow(name))
            << name << ": " << (world.log.lines().empty() ? "" : world.log.lines().back());
        world.frame();
    }
    // Every scene file under every root is in the build list, so none is left unchecked.
    for (const std::string& root : engine::Resources::roots()) {
        const fs::path dir = fs::path(root) / "scenes";
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().stem().string();
            EXPECT_NE(engine::SceneManager::buildIndexOf(name), -1) << name << " is not in build.json";
        }
    }
    EXPECT_EQ(engine::failureCount(), 0u);
}

TEST_F(AssetFilesTest, EveryTemplateClones) {
    const fs::path root = fs::path(GUNRAIL_ASSET_DIR) / "templates";
    if (!fs::exists(root)) GTEST_SKIP() << "no templates yet";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        auto t = engine::Resources::load<engine::Template>(path);
        ASSERT_TRUE(t.exists()) << path;
        EXPECT_NE(engine::instantiate(t), nullptr) << path;
    }
    world.frame();
    EXPECT_EQ(engine::failureCount(), 0u);
}

} // namespace
