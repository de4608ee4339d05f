// The generated gameplay scene, built through the scene reader: its route, start locations and train,
// and a ride over it.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "game/GameTypes.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelOutcome.h"
#include "game/driving/PathWay.h"
#include "game/driving/Way_Points.h"
#include "game/ride/AnimationEventsScript.h"
#include "game/ride/GamePlayController.h"
#include "game/ride/HudCameraScript.h"
#include "game/ride/TrainController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunsManager.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/weapons/WeaponsController.h"
#include "engine/render/Text3D.h"
#include "engine/core/TypeDesc.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "tests/support/GameScenes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using engine::SceneObject;

/// Names of the single references (objects, components, assets) of a component that point at nothing.
struct UnsetRefs : engine::FieldVisitor {
    std::set<std::string> names;
    void visit(const char* name, void* value, const engine::TypeDesc& type) override {
        using engine::FieldKind;
        if (type.kind != FieldKind::ObjectRef && type.kind != FieldKind::ComponentRef && type.kind != FieldKind::AssetRef)
            return;
        if (!static_cast<engine::Ref<engine::Object>*>(value)->exists()) names.insert(name);
    }
};
std::set<std::string> unsetRefs(engine::Component& c) {
    UnsetRefs v;
    c.visitFields(v);
    return v.names;
}

struct GeneratedLevelTest : ::testing::Test {
    GeneratedLevelTest() {
        game::registerGameTypes();
        std::string error;
        EXPECT_TRUE(testing_support::useGameScenes(&error)) << error;
        // The window feeds input at the start of every frame; here the test queues it.
        engine::Input::reset();
        w.engine.addSystem(engine::Phase::Input, [] { engine::Input::beginFrame(); });
    }
    ~GeneratedLevelTest() override {
        engine::Time::setTimeScale(1.0f); // the briefing slows the scene until its begin
        engine::Input::reset();
        engine::Resources::clear();
    }

    game::TrainController* load(int levelNo) {
        game::GameConstants::levelNo = levelNo;
        EXPECT_TRUE(w.loadNow("Level_1"));
        return game::TrainController::Instance.get();
    }
    /// The briefing's begin, as its button does it: the guns, enemies and HUD come in and the train's
    /// brake comes off.
    void rideStarts() {
        ASSERT_TRUE(testing_support::beginRide());
        w.frame();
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
    rideStarts();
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

TEST_F(GeneratedLevelTest, LevelNineReachesItsEndNodeAndTimesUp) {
    engine::Ref<game::TrainController> train(load(8));
    ASSERT_TRUE(train.exists());
    rideStarts();
    // The level's enemies fire at the idle player all the way: keep him alive to the route's end.
    ASSERT_TRUE(game::JoyStickFPSController::Instance.exists());
    game::JoyStickFPSController::Instance->playerHealth = 1 << 20;
    w.seconds(40);
    // Reaching the route's end is a "TimeUp" for the player, and the result screen follows.
    EXPECT_EQ(game::LevelOutcome::decided, "TimeUp");
}

} // namespace

TEST_F(GeneratedLevelTest, HudReferencesAreSetAndItDrawsOnItsOwnLayer) {
    ASSERT_TRUE(w.loadNow("Level_1"));
    game::HudCameraScript* hud = game::HudCameraScript::Instance.get();
    ASSERT_NE(hud, nullptr);
    // The level controller's objectives arrive with the objective screen; the player with the guns.
    std::set<std::string> unset = unsetRefs(*hud);
    unset.erase("tObjectives");
    unset.erase("hitObject");
    EXPECT_TRUE(unset.empty()) << *unset.begin();
    for (const char* path : {"HUD/ProgressBar", "GamePlay"}) {
        SceneObject* o = SceneObject::find(path);
        ASSERT_NE(o, nullptr) << path;
        for (engine::Component* c : o->components()) {
            std::set<std::string> missing = unsetRefs(*c);
            EXPECT_TRUE(missing.empty()) << path << " " << *missing.begin();
        }
    }
    EXPECT_TRUE(hud->HudCamera->orthographic);
    const int hudLayer = SceneObject::find("HUD/RaceButton")->layer;
    EXPECT_NE(hud->HudCamera->layerMask & (1 << hudLayer), 0);
    EXPECT_EQ(SceneObject::find("Train/Bogie1/GunMount/PlayerPosition/Player/PlayerCamera")
                  ->getComponent<engine::Camera>()->layerMask & (1 << hudLayer), 0);
    EXPECT_FLOAT_EQ(hud->timeBar->transform().localScale().x, 1.0f);
}

TEST_F(GeneratedLevelTest, TrainWaitsForTheBriefingsBeginThenRuns) {
    game::TrainController* train = load(0);
    ASSERT_NE(train, nullptr);
    game::HudCameraScript& hud = *game::HudCameraScript::Instance.get();
    w.seconds(6);
    EXPECT_TRUE(train->isStoped) << "the banner's time has passed; the briefing still holds the train";
    rideStarts();
    EXPECT_FALSE(train->isStoped);
    EXPECT_FALSE(hud.isTrainStopped);
}

namespace {
/// Taps (touch down, a frame, touch up, a frame) the HUD control `control` where the HUD camera shows it.
void tapHud(testing_support::TestWorld& w, game::HudCameraScript& hud, engine::SceneObject& control, int finger = 1) {
    const glm::vec3 s = hud.HudCamera->worldToScreenPoint(control.transform().position());
    const glm::vec2 topLeft(s.x, static_cast<float>(engine::Screen::height()) - s.y);
    engine::Input::touchDown(finger, topLeft);
    w.frame();
    engine::Input::touchUp(finger, topLeft);
    w.frame();
}
} // namespace

TEST_F(GeneratedLevelTest, TappingTheBrakeButtonBrakesAndReleasesTheTrain) {
    game::TrainController* train = load(0);
    ASSERT_NE(train, nullptr);
    game::HudCameraScript& hud = *game::HudCameraScript::Instance.get();
    rideStarts();
    ASSERT_FALSE(train->isStoped);
    tapHud(w, hud, *hud.breakButton);
    EXPECT_TRUE(train->isStoped);
    EXPECT_TRUE(hud.isTrainStopped);
    EXPECT_EQ(hud.breakButton->getComponent<engine::SpriteDrawer>()->sprite.handle(),
              engine::Resources::load<engine::Sprite>("2D/GamePlay/Break").handle());
    tapHud(w, hud, *hud.breakButton);
    EXPECT_FALSE(train->isStoped);
    EXPECT_FALSE(hud.isTrainStopped);
}

TEST_F(GeneratedLevelTest, PlayerGunsAndHudPointAtEachOther) {
    ASSERT_TRUE(w.loadNow("Level_1"));
    rideStarts(); // the player controller starts with the guns
    game::JoyStickFPSController* player = game::JoyStickFPSController::Instance.get();
    ASSERT_NE(player, nullptr);
    // Left empty until enemies, missiles and launchers exist; the health panel is not used.
    std::set<std::string> unset = unsetRefs(*player);
    for (const char* later : {"enemyManager", "playerMissile", "grenadeLauncher", "OfferHealthPanel"}) unset.erase(later);
    EXPECT_TRUE(unset.empty()) << *unset.begin();
    game::HudCameraScript& hud = *game::HudCameraScript::Instance.get();
    EXPECT_EQ(hud.jSFpsController.get(), player);
    EXPECT_EQ(player->trainController.get(), game::TrainController::Instance.get());
    EXPECT_EQ(player->hudCameraScript.get(), &hud);
    ASSERT_TRUE(player->gunManager.exists());
    EXPECT_TRUE(unsetRefs(*player->gunManager).empty()) << *unsetRefs(*player->gunManager).begin();
    EXPECT_EQ(player->gunManager->guns.size(), 2u);
    // The gun seat: player under the recoiling gun position under the mount; the crosshair straight ahead.
    SceneObject& seat = *player->sceneObject().parent();
    EXPECT_EQ(seat.name, "PlayerPosition");
    EXPECT_EQ(seat.parent()->name, "GunMount");
    const glm::vec3 ahead = player->crossHair->transform().localPosition();
    EXPECT_EQ(ahead.x, 0.0f);
    EXPECT_GT(ahead.z, 5.0f);
}

TEST_F(GeneratedLevelTest, HoldingTheFireButtonRunsTheMainGun) {
    ASSERT_NE(load(0), nullptr);
    rideStarts();
    game::HudCameraScript& hud = *game::HudCameraScript::Instance.get();
    game::GunsManager& guns = *game::JoyStickFPSController::Instance->gunManager;
    engine::Ref<game::Gun> mainGun = guns.gun;
    const glm::vec3 s = hud.HudCamera->worldToScreenPoint(hud.raceButton->transform().position());
    const glm::vec2 topLeft(s.x, static_cast<float>(engine::Screen::height()) - s.y);
    engine::Input::touchDown(2, topLeft);
    w.seconds(0.5);
    EXPECT_TRUE(mainGun->isShooting);
    EXPECT_TRUE(game::WeaponsController::flag(&game::WeaponsController::atGatling));
    EXPECT_EQ(hud.raceButton->getComponent<engine::SpriteDrawer>()->sprite.handle(),
              engine::Resources::load<engine::Sprite>("2D/GamePlay/Race2").handle());
    engine::Input::touchUp(2, topLeft);
    w.frame(2);
    EXPECT_FALSE(mainGun->isShooting);
    // The clip's shots go through the gun's own shoot, which leaves the shot count alone.
    EXPECT_EQ(guns.bulletShots->getComponent<engine::Text3D>()->text, "0/50");
}
