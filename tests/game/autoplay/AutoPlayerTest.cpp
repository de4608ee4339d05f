// The self-playing bot in the generated gameplay scene: with a stand-in enemy placed around the train it
// aims the gun onto it by the aiming keys, brakes the train, holds fire only while the shot ray lies on
// the enemy, and takes the anti-aircraft gun for air units and the main gun back for ground ones.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/UiEventSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene_io/SceneFiles.h"
#include "game/GameTypes.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/GameConstants.h"
#include "game/ride/TrainController.h"
#include "game/weapons/JoyStickFPSController.h"
#include "tests/support/GameScenes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::SceneObject;

struct AutoPlayerTest : ::testing::Test {
    AutoPlayerTest() {
        game::registerGameTypes();
        std::string error;
        EXPECT_TRUE(testing_support::useGameScenes(&error)) << error;
        engine::Input::reset();
        engine::Screen::setSize(1280, 720);
        w.engine.addSystem(engine::Phase::Input, [] { engine::Input::beginFrame(); });
        ui.install(w.engine);
        game::GameConstants::levelNo = 0;
        EXPECT_TRUE(w.loadNow("Level_1"));
        SceneObject* o = SceneObject::create("Bot");
        bot = o->addComponent<game::AutoPlayer>();
        // The bot begins the level from its briefing; the level's own enemies are then put away, so
        // only the stand-ins below are there to fight.
        for (int i = 0; i < 60 * 15 && !riding(); ++i) w.frame();
        player = game::JoyStickFPSController::Instance.get();
        if (SceneObject* enemies = SceneObject::find("Enemies"))
            for (int i = 0; i < enemies->childCount(); ++i)
                while (enemies->child(i)->childCount() > 0) {
                    SceneObject* e = enemies->child(i)->child(0);
                    e->setParent(nullptr);
                    SceneObject::destroy(e);
                }
        w.frame();
    }
    static bool riding() {
        game::JoyStickFPSController* p = game::JoyStickFPSController::Instance.get();
        game::TrainController* train = game::TrainController::Instance.get();
        return p && p->isLive() && train && !train->isStoped;
    }
    ~AutoPlayerTest() override {
        engine::Input::reset();
        engine::Resources::clear();
    }

    /// A stand-in enemy `distance` units from the crosshair, `yaw` degrees right and `pitch` up of the seat.
    SceneObject* enemy(const std::string& tag, float yaw, float pitch, float distance) {
        const engine::Transform& seat = player->sceneObject().parent()->transform();
        const float y = glm::radians(yaw), p = glm::radians(pitch);
        const glm::vec3 local(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p));
        SceneObject* o = SceneObject::create("Dummy" + tag);
        o->tag = tag;
        o->transform().setPosition(player->crossHair->transform().position() +
                                   seat.transformDirection(local) * distance);
        o->addComponent<engine::BoxCollider>()->size = glm::vec3(1.5f, 2.0f, 1.5f);
        return o;
    }

    /// Whether the shot ray (from the crosshair along the gun) meets `o` now.
    bool rayOn(SceneObject* o) {
        engine::RaycastHit hit;
        return engine::Physics::raycast(player->crossHair->transform().position(), player->transform().forward(),
                                        1000.0f, hit) &&
               hit.object.get() == o;
    }

    /// Runs frames until the shot ray lies on `o` and the bot holds fire, at most `seconds`.
    bool aimsAndFiresAt(SceneObject* o, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            w.frame();
            if (rayOn(o) && engine::Input::getKey(engine::Key::Space)) return true;
        }
        return false;
    }

    testing_support::TestWorld w;
    engine::UiEventSystem ui;
    game::JoyStickFPSController* player = nullptr;
    game::AutoPlayer* bot = nullptr;
};

TEST_F(AutoPlayerTest, AimsAtAGroundEnemyAnywhereInReachBrakesAndFiresOnlyOnIt) {
    ASSERT_NE(player, nullptr);
    struct Case {
        float yaw, pitch, distance;
    };
    // Right and up, left and down, far ahead: each within the gun's turn.
    for (const Case c : {Case{35, 6, 60}, Case{-50, -2, 35}, Case{5, 1, 300}}) {
        SceneObject* o = enemy("EnemyTroop", c.yaw, c.pitch, c.distance);
        EXPECT_TRUE(aimsAndFiresAt(o, 12.0)) << c.yaw << " " << c.pitch;
        EXPECT_EQ(bot->target, o->path());
        EXPECT_TRUE(game::TrainController::Instance->isStoped) << "the bot brakes while it fights";
        EXPECT_FALSE(player->isAntiAircraftActive);
        SceneObject::destroy(o);
        w.frame(2);
        EXPECT_FALSE(engine::Input::getKey(engine::Key::Space)) << "fire is released once the enemy is gone";
    }
    // With no enemy left the train rides on.
    w.seconds(2);
    EXPECT_FALSE(game::TrainController::Instance->isStoped);
}

TEST_F(AutoPlayerTest, TakesTheAntiAircraftGunForAnAirUnitAndTheMainGunBack) {
    ASSERT_NE(player, nullptr);
    // The ground enemy's place is taken from the main gun's seat (the anti-aircraft gun sits higher).
    SceneObject* troop = enemy("EnemyTroop", -20, 2, 50);
    troop->setActive(false);
    SceneObject* heli = enemy("EnemyHeli", 20, 12, 150);
    w.seconds(0.5);
    EXPECT_TRUE(player->isAntiAircraftActive);
    EXPECT_TRUE(aimsAndFiresAt(heli, 12.0));
    SceneObject::destroy(heli);
    troop->setActive(true);
    w.seconds(0.5);
    EXPECT_FALSE(player->isAntiAircraftActive);
    EXPECT_TRUE(aimsAndFiresAt(troop, 12.0));
}

TEST_F(AutoPlayerTest, WaitsForAnEnemyBeyondTheGunsTurnAtItsEdgeWithoutFiringOrBraking) {
    ASSERT_NE(player, nullptr);
    enemy("EnemyTroop", 110, 0, 60); // beside the seat to the right, a little behind
    w.seconds(8);
    EXPECT_FALSE(engine::Input::getKey(engine::Key::Space));
    EXPECT_FALSE(game::TrainController::Instance->isStoped) << bot->target;
    // The gun has turned to the right edge of its turn, where the enemy would come in.
    const glm::vec3 forward = player->sceneObject().parent()->transform().inverseTransformDirection(
        player->transform().forward());
    EXPECT_GT(std::atan2(forward.x, forward.z) * 57.3f, 75.0f);
}

} // namespace
