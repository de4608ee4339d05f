/*
 * Runs the truck-following cameras and the free-flying camera in a small simulated world and
 * checks where they stand after a number of frames. A test places its objects, adds a camera
 * component, advances the world and reads the transform back. The chase cameras are handed no
 * target, so they have to find the truck themselves. Input is static state shared by the tests,
 * which is why the fixture resets it around each one.
 */
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "game/GameTypes.h"
#include "game/driving/ChaseCamera.h"
#include "game/driving/FreeflightCamera.h"
#include "game/driving/SimpleSmoothFollow.h"
#include "game/driving/SmoothFollowCSharp.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::SceneObject;

class FollowCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::registerGameTypes();
        // The last test never releases W or shift, so without a reset a held key would carry over
        // into the next test.
        engine::Input::reset();
        w.engine.addSystem(engine::Phase::Input, [] { engine::Input::beginFrame(); });
    }
    void TearDown() override { engine::Input::reset(); }
    // The object's name differs from its tag, so a camera that finds it cannot be matching the
    // name "Truck". The heading is a yaw in degrees.
    SceneObject* truck(glm::vec3 at, float heading) {
        SceneObject* t = w.object("Vehicle");
        t->tag = "Truck";
        t->transform().setPosition(at);
        t->transform().setEulerAngles(glm::vec3(0, heading, 0));
        return t;
    }
    testing_support::TestWorld w;
};

float horizontalDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(FollowCameraTest, ChaseCamerasSettleBehindAndAboveAStandingTruck) {
    SceneObject* t = truck(glm::vec3(5, 2, -4), 90);
    SceneObject* simple = w.object("Simple");
    SceneObject* biased = w.object("Biased");
    simple->addComponent<game::SimpleSmoothFollow>();
    biased->addComponent<game::SmoothFollowCSharp>();
    // Twenty seconds let the smoothing die out. At heading 90 the truck faces +x, so a camera 6
    // behind x = 5 rests at x = -1, and the plain one at a height of 2 + 1.5 = 3.5.
    w.seconds(20);
    for (SceneObject* cam : {simple, biased}) {
        SCOPED_TRACE(cam->name);
        const glm::vec3 p = cam->transform().position();
        EXPECT_NEAR(horizontalDistance(p, t->transform().position()), 6, 1e-3);
        EXPECT_NEAR(p.x, -1, 1e-3) << "behind a truck heading +x";
        EXPECT_NEAR(glm::dot(cam->transform().forward(), glm::normalize(t->transform().position() - p)), 1, 1e-4);
    }
    EXPECT_NEAR(simple->transform().position().y, 3.5, 1e-3);
    // The bias of 0.05 a frame keeps it above the wanted height by 0.05 (1 - k) / k, k = 2 / 60.
    const float k = 2.0f / 60.0f;
    // With k = 1/30 the lasting offset is 0.05 * 29 = 1.45, so this camera settles at a height
    // near 5.95.
    EXPECT_NEAR(biased->transform().position().y, 2 + 2.5 + 0.05 * (1 - k) / k, 1e-2);
    EXPECT_EQ(simple->getComponent<game::SimpleSmoothFollow>()->tempObj.get(), t);
}

TEST_F(FollowCameraTest, HeadingBlendsTheShorterWay) {
    struct Case {
        float from, to, t, expected;
    };
    // Results are not wrapped into 0 to 360: 350 to 10 is a turn of +20, so halfway gives 360, and
    // 0 to 350 is a turn of -10, so halfway gives -5. An exact half turn goes upwards.
    const Case cases[] = {{0, 350, 0.5f, -5}, {350, 10, 0.5f, 360}, {10, 90, 0.25f, 30}, {0, 180, 1, 180}, {270, 0, 1, 360}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(game::lerpAngleDegrees(c.from, c.to, c.t), c.expected) << c.from << " to " << c.to;

    // A truck turned by 350 degrees: the camera's heading first moves below 0, not up towards 350.
    truck(glm::vec3(0), 350);
    SceneObject* cam = w.object("Cam");
    // Distance and height already fit the truck, so only the heading is left to correct.
    cam->transform().setPosition(glm::vec3(0, 1.5f, -6));
    cam->addComponent<game::SimpleSmoothFollow>();
    w.frame();
    const float heading = cam->transform().eulerAngles().y;
    EXPECT_GT(heading, 350.0f);
    EXPECT_LT(heading, 360.0f);
}

TEST_F(FollowCameraTest, ChaseCameraStaysWithoutATruck) {
    SceneObject* cam = w.object("Cam");
    cam->transform().setPosition(glm::vec3(1, 2, 3));
    auto* follow = cam->addComponent<game::SmoothFollowCSharp>();
    w.frame(5);
    EXPECT_EQ(cam->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(follow->tempObj.exists());
}

TEST_F(FollowCameraTest, FreeflightTurnsOnlyWithTheSecondaryButtonAndStopsPitchShortOfVertical) {
    SceneObject* cam = w.object("Flyer");
    auto* body = cam->addComponent<engine::RigidBody>();
    body->useGravity = false;
    cam->addComponent<game::FreeflightCamera>();
    w.frame();
    EXPECT_EQ(body->constraints & engine::kFreezeRotation, static_cast<int>(engine::kFreezeRotation));

    engine::Input::mouseMove(glm::vec2(100, 500));
    w.frame();
    engine::Input::mouseMove(glm::vec2(100, 100));
    w.frame();
    EXPECT_NEAR(cam->transform().localEulerAngles().x, 0, 1e-4) << "no turning without the button";

    // Pressed where the pointer already is, so the press itself brings no mouse movement.
    engine::Input::mouseDown(engine::MouseButton::Right, glm::vec2(100, 100));
    w.frame();
    for (int i = 0; i < 10; ++i) {
        // Far up the screen, over and over.
        engine::Input::mouseMove(glm::vec2(100, i % 2 ? 900 : 0));
        w.frame();
    }
    float pitch = cam->transform().localEulerAngles().x;
    // Euler angles read back as 0 to 360, so a pitch of 270.5 becomes -89.5 before the comparison.
    if (pitch > 180) pitch -= 360;
    EXPECT_NEAR(std::abs(pitch), 89.5f, 1e-2);
}

TEST_F(FollowCameraTest, FreeflightFliesAlongItsViewFasterWithShift) {
    SceneObject* cam = w.object("Flyer");
    cam->transform().setEulerAngles(glm::vec3(0, 90, 0));
    cam->addComponent<game::FreeflightCamera>();
    engine::Input::keyDown(engine::Key::W);
    w.frame(60);
    // One second at 10 units per second; the tolerance covers about one frame of travel, 10 / 60 =
    // 0.17. With shift held the next second adds 50.
    EXPECT_NEAR(cam->transform().position().x, 10, 0.2);
    engine::Input::keyDown(engine::Key::LeftShift);
    w.frame(60);
    EXPECT_NEAR(cam->transform().position().x, 60, 1);
    EXPECT_NEAR(cam->transform().position().z, 0, 1e-3);
}

} // namespace
