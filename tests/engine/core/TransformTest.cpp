/*
 * Checks the engine's rotation conventions and how world and local poses relate. Euler angles in
 * degrees go to a quaternion and back, and the read-back must lie in [0, 360) while building the
 * same rotation. The fixture cases then apply these conventions to objects that are reparented,
 * turned in their own frame or pointed at a target.
 */
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using engine::eulerToQuat;
using engine::quatToEuler;

namespace {

float angleDiff(float a, float b) {
    // Compares on the circle: 359.9 against 0 gives 359.9, then min picks 0.1, so a value just
    // below the wrap still matches 0.
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

struct EulerCase {
    glm::vec3 in;
    glm::vec3 out; // expected read-back
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackNormalised) {
    const glm::vec3 e = quatToEuler(eulerToQuat(GetParam().in));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f);
        EXPECT_LT(e[i], 360.0f);
        EXPECT_LT(angleDiff(e[i], GetParam().out[i]), 1e-3f) << "axis " << i << " got " << e[i];
    }
    // Whatever the angles, they must build the same rotation.
    const glm::quat a = eulerToQuat(GetParam().in), b = eulerToQuat(e);
    // A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1.
    EXPECT_GT(std::abs(glm::dot(a, b)), 1 - 1e-5f);
}

// Pitch reads back within 90 degrees of level, so 100 becomes 80 with yaw and roll turned by 180.
// Whole turns drop out: 725 - 720 = 5. At pitch 90, 30 - 20 = 10 goes into y; at -90 the two add
// up, 0 + 40 = 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, 180, 0}, {0, 180, 0}},
                      EulerCase{{30, 45, 60}, {30, 45, 60}}, EulerCase{{-10, -20, -30}, {350, 340, 330}},
                      EulerCase{{370, 725, 0}, {10, 5, 0}}, EulerCase{{89.9f, 10, 0}, {89.9f, 10, 0}},
                      EulerCase{{100, 0, 0}, {80, 180, 180}}, EulerCase{{0, 0, 1}, {0, 0, 1}},
                      // At the gimbal edge only y - z is defined: it is all put in y.
                      EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{90, 30, 20}, {90, 10, 0}},
                      EulerCase{{-90, 0, 40}, {270, 40, 0}}));

TEST(EulerTest, ZIsExactlyZeroForRotationsBuiltWithoutRoll) {
    for (float x = -89; x <= 89; x += 7.3f)
        for (float y = 0; y < 360; y += 11.7f) {
            const glm::vec3 e = quatToEuler(eulerToQuat({x, y, 0}));
            ASSERT_EQ(e.z, 0.0f) << x << " " << y;
        }
}

TEST(EulerTest, OrderIsZThenXThenY) {
    // Rotating the forward axis by (x=90) tilts it down to -Y; then y=90 has no effect on a vertical
    // vector only if X is applied after Y. With Z, X, Y order, (90, 90, 0) maps +Z to -Y.
    const glm::vec3 f = eulerToQuat({90, 90, 0}) * glm::vec3(0, 0, 1);
    // Pitch first takes +Z to -Y, which the yaw about Y leaves alone. The reverse order would take
    // +Z to +X, where pitch has no effect, and give (1, 0, 0).
    EXPECT_TRUE(glm::all(glm::epsilonEqual(f, glm::vec3(0, -1, 0), 1e-5f)));
    const glm::vec3 r = eulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(r, glm::vec3(1, 0, 0), 1e-5f)));
}

struct TransformTest : ::testing::Test {
    testing_support::TestWorld world;
};

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    auto* parent = world.object("Parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    auto* child = world.object("Child");
    child->transform().setPosition({10, 0, 5});
    child->setParent(parent, true);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->transform().position(), glm::vec3(10, 0, 5), 1e-4f)));
    // The offset is 5 along world +Z; a parent yawed by 90 maps its local +X to world -Z, so it
    // reads as -5 on x.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->transform().localPosition(), glm::vec3(-5, 0, 0), 1e-4f)));
    auto* other = world.object("Other");
    other->transform().setLocalPosition({1, 2, 3});
    other->setParent(parent, false);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(other->transform().localPosition(), glm::vec3(1, 2, 3), 1e-6f)));
    // Local x of 1 becomes -1 on z and local z of 3 becomes 3 on x: (10 + 3, 2, -1).
    EXPECT_TRUE(glm::all(glm::epsilonEqual(other->transform().position(), glm::vec3(13, 2, -1), 1e-4f)));
}

TEST_F(TransformTest, RotateInOwnFrameAndLookAt) {
    auto& t = world.object("T")->transform();
    t.setLocalEulerAngles({0, 90, 0});
    // Turning about the object's own x leaves yaw at 90 and roll at 0; about world X the same turn
    // would appear as roll.
    t.rotate(glm::vec3(-30, 0, 0));
    const glm::vec3 e = t.localEulerAngles();
    EXPECT_NEAR(e.x, 330, 1e-3);
    EXPECT_NEAR(e.y, 90, 1e-3);
    EXPECT_EQ(e.z, 0.0f);
    t.setPosition({0, 0, 0});
    t.lookAt(glm::vec3(0, 0, -10));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(t.forward(), glm::vec3(0, 0, -1), 1e-5f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(t.up(), glm::vec3(0, 1, 0), 1e-5f)));
}

} // namespace
