/*
 * Checks the camera functions against each other and against values worked out by hand. The first
 * three tests share one moved and turned camera that draws to half the screen, and run it in both
 * projections, so a mistake in the pose, the viewport offset or one projection shows up. Later
 * tests use a default camera, where expected points are simple numbers, and then the plane and
 * length helpers. Screen points carry their depth along the camera's forward axis in z.
 */
#include <gtest/gtest.h>

#include "engine/physics/CameraMath.h"

using namespace engine;

namespace {

const glm::vec2 kScreen(800.f, 600.f);

void expectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// On the 800 by 600 screen this viewport covers x 400 to 800 and the full height. Pixel maths that
// ignored the viewport's offset or width would fail the tests that use it.
CameraParams tilted(bool orthographic) {
    CameraParams c;
    c.orthographic = orthographic;
    c.position = glm::vec3(1, 2, 3);
    c.rotation = glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(20.f), glm::vec3(1, 0, 0));
    c.viewport = glm::vec4(0.5f, 0.f, 0.5f, 1.f); // right half of the screen
    return c;
}

TEST(CameraMath, ScreenCentreLooksAlongForward) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        CameraParams c = tilted(ortho);
        glm::vec2 centre(600.f, 300.f); // middle of the right half
        Ray r = rayThroughScreenPoint(c, kScreen, centre);
        expectNear(r.direction, cameraForward(c));
        // The ray starts on the near plane, not at the camera's position.
        expectNear(r.origin, c.position + cameraForward(c) * c.nearClip);
        expectNear(viewportToWorld(c, kScreen, {0.5f, 0.5f, 4.f}), c.position + cameraForward(c) * 4.f);
    }
}

TEST(CameraMath, ScreenAndWorldRoundTrip) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        CameraParams c = tilted(ortho);
        for (glm::vec3 s : {glm::vec3(410, 20, 1), glm::vec3(790, 590, 7.5f), glm::vec3(600, 300, 100)}) {
            glm::vec3 world = screenToWorld(c, kScreen, s);
            expectNear(worldToScreen(c, kScreen, world), s, 1e-2f);
            // The ray through the pixel passes through that point.
            Ray r = rayThroughScreenPoint(c, kScreen, glm::vec2(s));
            glm::vec3 toPoint = world - r.origin;
            // With a unit direction, the cross product's length is the point's distance from the
            // ray's line. The tolerance grows with range because float error does too.
            EXPECT_NEAR(glm::length(glm::cross(toPoint, r.direction)), 0.f, 1e-3f * glm::length(toPoint) + 1e-4f);
        }
    }
}

TEST(CameraMath, MatricesAgreeWithWorldToScreen) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        CameraParams c = tilted(ortho);
        glm::mat4 vp = projectionMatrix(c, kScreen) * viewMatrix(c);
        glm::vec3 world = screenToWorld(c, kScreen, {500, 100, 12});
        glm::vec4 clip = vp * glm::vec4(world, 1.f);
        // The divide matters for perspective; an orthographic clip.w is 1.
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        glm::vec3 s = worldToScreen(c, kScreen, world);
        // Undoes the viewport: x 500 gives (500 - 400) / 400 * 2 - 1 = -0.5.
        EXPECT_NEAR(ndc.x, (s.x - 400.f) / 400.f * 2.f - 1.f, 1e-4f);
        EXPECT_NEAR(ndc.y, s.y / 600.f * 2.f - 1.f, 1e-4f);
    }
}

TEST(CameraMath, FieldOfViewAndOrthographicSizeSetTheVisibleExtent) {
    CameraParams c;
    c.fieldOfView = 90.f; // half height at distance d is d
    glm::vec3 top = screenToWorld(c, kScreen, {400, 600, 5});
    expectNear(top, {0, 5, 5});
    c.orthographic = true;
    c.orthographicSize = 3.f;
    // Half height 3 times 800/600 gives half width 4, whatever the depth.
    expectNear(screenToWorld(c, kScreen, {800, 600, 5}), {4, 3, 5}); // aspect 4:3
    expectNear(worldToScreen(c, kScreen, {0, 0, -2}), {400, 300, -2}); // behind: negative depth
}

TEST(CameraMath, PlaneAndLengthHelpers) {
    Plane p = Plane::fromNormalAndPoint({0, 2, 0}, {0, 1, 0});
    // The normal is passed with length 2; left unnormalised, this distance would come out as 6,
    // not 3.
    EXPECT_NEAR(p.signedDistance({3, 4, 5}), 3.f, 1e-6f);
    Ray down{{0, 5, 0}, {0, -1, 0}};
    ASSERT_TRUE(intersectRayPlane(down, p).has_value());
    EXPECT_NEAR(*intersectRayPlane(down, p), 4.f, 1e-6f);
    EXPECT_FALSE(intersectRayPlane(Ray{{0, 5, 0}, {1, 0, 0}}, p).has_value()); // parallel
    EXPECT_FALSE(intersectRayPlane(Ray{{0, 5, 0}, {0, 1, 0}}, p).has_value()); // plane behind

    expectNear(clampLength({3, 4, 0}, 2.5f), {1.5f, 2.f, 0});
    expectNear(clampLength({3, 4, 0}, 10.f), {3, 4, 0});
    // A negative limit counts as zero and does not flip the vector.
    expectNear(clampLength({3, 4, 0}, -1.f), {0, 0, 0});
}

} // namespace
