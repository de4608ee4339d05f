// Ray, sphere and overlap queries against a small known scene.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/physics/CameraMath.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// glm takes w first, so this is the rotation that changes nothing.
const glm::quat kIdentity(1.f, 0.f, 0.f, 0.f);

// Boxes and spheres in front of the origin along +Z, each named by its userData.
class RayScene : public testing::Test {
protected:
    PhysicsWorld w;
    std::map<std::string, ColliderId> ids;

    // The user data is taken before the name is inserted, so it counts from 1: box gets 1, sphere
    // gets 2. Names must be unique, since a repeated one would replace the stored id and give the
    // next collider a number already in use. With a body, the position is an offset from that
    // body.
    ColliderId add(const std::string& name, ColliderShape shape, glm::vec3 at, int layer = 0, bool trigger = false, BodyId body = {}) {
        ColliderDesc d;
        d.shape = std::move(shape);
        d.pose = Pose{at, kIdentity};
        d.layer = layer;
        d.isTrigger = trigger;
        d.body = body;
        d.userData = ids.size() + 1;
        return ids[name] = w.createCollider(d);
    }

    void SetUp() override {
        // Without gravity the shapes stay at the coordinates the tables rely on.
        w.setGravity(glm::vec3(0.f));
        add("box", ColliderShape::box(glm::vec3(2.f)), {0, 0, 10});
        add("sphere", ColliderShape::sphere(1.f), {5, 0, 10});
        add("trigger", ColliderShape::box(glm::vec3(1.f)), {0, 0, 5}, 0, true);
        add("noRays", ColliderShape::box(glm::vec3(2.f)), {-5, 0, 10}, kNoRaysLayer);
        add("layer7", ColliderShape::box(glm::vec3(2.f)), {-10, 0, 10}, 7);
        ColliderId off = add("disabled", ColliderShape::box(glm::vec3(2.f)), {10, 0, 10});
        w.setColliderEnabled(off, false);
        // One body, two solid parts side by side, and a scaled rotated mesh quad facing -Z.
        BodyDesc b;
        // The parts sit at offsets 0 and 2 from here, so in the world partA spans x -0.5 to 0.5
        // and partB 1.5 to 2.5, both at y 5.
        b.pose.position = glm::vec3(0, 5, 10);
        b.isKinematic = true;
        BodyId body = w.createBody(b);
        add("partA", ColliderShape::box(glm::vec3(1.f)), {0, 0, 0}, 0, false, body);
        add("partB", ColliderShape::box(glm::vec3(1.f)), {2, 0, 0}, 0, false, body);
        add("quad", ColliderShape::mesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3}), {0, -5, 10});
        // The length of 4 includes the round ends, so the tips are at x -2 and 2. The table
        // expects the first of them.
        add("capsuleX", ColliderShape::capsule(0.5f, 4.f, CapsuleAxis::X), {0, 10, 10});
        w.step(0.02f);
    }
};

// One ray and its outcome. When expect is null, the point, normal and distance are fillers that
// are not compared.
struct RayRow {
    const char* label;
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
    QueryOptions options;
    const char* expect; // nullptr: no hit
    glm::vec3 point;
    glm::vec3 normal;
    float distance;
};

TEST_F(RayScene, ClosestHitTable) {
    // The default options leave out triggers and the NoRays layer. Each variant below changes a
    // single setting, so a row shows the effect of that setting alone.
    const QueryOptions def;
    QueryOptions triggers;
    triggers.hitTriggers = true;
    QueryOptions all;
    all.layerMask = kAllLayers;
    QueryOptions only7;
    only7.layerMask = 1u << 7;
    // The box is 2 deep around z 10, so its front is at 9, which a length of 8.5 misses and a
    // length of 0, meaning no limit, reaches. The skipped trigger row runs from z 4 to 6, right
    // across the trigger but short of the box, so that nothing else can answer. A direction of
    // zero length has to give no hit rather than a bad number.
    const RayRow rows[] = {
        {"front face of the box", {0, 0, 0}, {0, 0, 1}, kRayNoLimit, def, "box", {0, 0, 9}, {0, 0, -1}, 9},
        {"unnormalised direction", {0, 0, 0}, {0, 0, 3}, kRayNoLimit, def, "box", {0, 0, 9}, {0, 0, -1}, 9},
        {"no limit given as 0", {0, 0, 0}, {0, 0, 1}, 0.f, def, "box", {0, 0, 9}, {0, 0, -1}, 9},
        {"too short", {0, 0, 0}, {0, 0, 1}, 8.5f, def, nullptr, {}, {}, 0},
        {"triggers skipped by default", {0, 0, 4}, {0, 0, 1}, 2.f, def, nullptr, {}, {}, 0},
        {"trigger when asked", {0, 0, 0}, {0, 0, 1}, kRayNoLimit, triggers, "trigger", {0, 0, 4.5f}, {0, 0, -1}, 4.5f},
        {"sphere", {5, 0, 0}, {0, 0, 1}, kRayNoLimit, def, "sphere", {5, 0, 9}, {0, 0, -1}, 9},
        {"sphere from above", {5, 20, 10}, {0, -1, 0}, kRayNoLimit, def, "sphere", {5, 1, 10}, {0, 1, 0}, 19},
        {"NoRays layer skipped by default", {-5, 0, 0}, {0, 0, 1}, kRayNoLimit, def, nullptr, {}, {}, 0},
        {"NoRays layer in an explicit mask", {-5, 0, 0}, {0, 0, 1}, kRayNoLimit, all, "noRays", {-5, 0, 9}, {0, 0, -1}, 9},
        {"mask leaves out layer 0", {0, 0, 0}, {0, 0, 1}, kRayNoLimit, only7, nullptr, {}, {}, 0},
        {"mask with layer 7", {-10, 0, 0}, {0, 0, 1}, kRayNoLimit, only7, "layer7", {-10, 0, 9}, {0, 0, -1}, 9},
        {"disabled never hit", {10, 0, 0}, {0, 0, 1}, kRayNoLimit, def, nullptr, {}, {}, 0},
        {"first part of a body", {0, 5, 0}, {0, 0, 1}, kRayNoLimit, def, "partA", {0, 5, 9.5f}, {0, 0, -1}, 9.5f},
        {"second part of a body", {2, 5, 0}, {0, 0, 1}, kRayNoLimit, def, "partB", {2, 5, 9.5f}, {0, 0, -1}, 9.5f},
        {"mesh front", {0.5f, -5, 0}, {0, 0, 1}, kRayNoLimit, def, "quad", {0.5f, -5, 10}, {0, 0, -1}, 10},
        {"mesh back faces the ray", {0.5f, -5, 20}, {0, 0, -1}, kRayNoLimit, def, "quad", {0.5f, -5, 10}, {0, 0, 1}, 10},
        {"capsule tip along x", {-10, 10, 10}, {1, 0, 0}, kRayNoLimit, def, "capsuleX", {-2, 10, 10}, {-1, 0, 0}, 8},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, kRayNoLimit, def, nullptr, {}, {}, 0},
    };
    for (const RayRow& r : rows) {
        SCOPED_TRACE(r.label);
        auto hit = w.raycast(r.origin, r.direction, r.length, r.options);
        if (!r.expect) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, ids.at(r.expect));
        // The hit must carry the same user data the world holds for that collider, so callers need
        // no second lookup.
        EXPECT_EQ(hit->userData, w.colliderUserData(ids.at(r.expect)));
        EXPECT_NEAR(glm::distance(hit->point, r.point), 0.f, 1e-3f);
        EXPECT_NEAR(glm::distance(hit->normal, r.normal), 0.f, 1e-3f);
        EXPECT_NEAR(hit->distance, r.distance, 1e-3f);
    }
}

TEST_F(RayScene, AllHitsNearestFirstOncePerCollider) {
    QueryOptions q;
    q.hitTriggers = true;
    // Through the trigger, the box, and out through the back: one hit each.
    auto hits = w.raycastAll({0, 0, 0}, {0, 0, 1}, kRayNoLimit, q);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, ids["trigger"]);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    EXPECT_EQ(hits[1].collider, ids["box"]);
    EXPECT_NEAR(hits[1].distance, 9.f, 1e-3f);
    // Along the body's two parts.
    auto parts = w.raycastAll({-5, 5, 10}, {1, 0, 0});
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].collider, ids["partA"]);
    EXPECT_EQ(parts[1].collider, ids["partB"]);
    EXPECT_TRUE(w.raycastAll({0, 0, 0}, {0, 0, -1}).empty());
}

TEST_F(RayScene, SphereCastAndOverlapSphere) {
    // A sphere of radius 1 passing beside the box at x = 1.5 grazes it; the ray alone would miss.
    EXPECT_FALSE(w.raycast({1.5f, 0, 0}, {0, 0, 1}).has_value());
    // The box's edge is 0.5 to the side of the path, so a sphere of radius 1 touches it when its
    // centre is sqrt(1 - 0.25), about 0.87, before the front face. That puts the distance near
    // 8.13, inside the bounds below.
    auto hit = w.sphereCast({1.5f, 0, 0}, 1.f, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, ids["box"]);
    EXPECT_GT(hit->distance, 8.f);
    EXPECT_LT(hit->distance, 9.f);

    auto near = w.overlapSphere({2.5f, 0, 10}, 2.f);
    // The query reaches from x 0.5 to 4.5, past the box's side at 1 and the sphere's at 4. The
    // list is compared unsorted, so the test also depends on the order, which here matches the
    // order of creation.
    EXPECT_EQ(near, (std::vector<ColliderId>{ids["box"], ids["sphere"]}));
    EXPECT_EQ(w.overlapSphere({1, 5, 10}, 0.8f), (std::vector<ColliderId>{ids["partA"], ids["partB"]}));
    EXPECT_TRUE(w.overlapSphere({0, 0, 5}, 0.3f).empty());
    QueryOptions q;
    q.hitTriggers = true;
    EXPECT_EQ(w.overlapSphere({0, 0, 5}, 0.3f, q), (std::vector<ColliderId>{ids["trigger"]}));
}

TEST_F(RayScene, MovedAndRemovedCollidersAreWhereTheyAre) {
    // No step follows, so the ray has to see the new pose at once. The half depth of 1 becomes 3,
    // which puts the front face at 20 - 3 = 17.
    w.setPose(ids["box"], Pose{{0, 0, 20}, kIdentity}, glm::vec3(1.f, 1.f, 3.f));
    auto hit = w.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 17.f, 1e-3f); // depth 2 scaled by 3
    w.removeCollider(ids["box"]);
    // With the box gone, the trigger at z 5 is what remains on this line, and the default options
    // skip it.
    EXPECT_FALSE(w.raycast({0, 0, 0}, {0, 0, 1}).has_value());
}

TEST_F(RayScene, CameraScreenCentreRayHitsTheObjectInFront) {
    CameraParams cam;
    cam.position = glm::vec3(4, 3, -2);
    glm::vec3 target(5, 0, 10); // the sphere
    // The left-handed look rotation points the camera's +Z at the target, matching a scene where
    // forward is +Z.
    cam.rotation = glm::quatLookAtLH(glm::normalize(target - cam.position), glm::vec3(0, 1, 0));
    glm::vec2 screen(1280, 720);
    // Half the screen size is the pixel (640, 360), whose ray should run along the camera's
    // forward axis. The projection further down checks the same relation the other way round.
    Ray ray = rayThroughScreenPoint(cam, screen, screen * 0.5f);
    auto hit = w.raycast(ray.origin, ray.direction, cam.farClip);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, ids["sphere"]);
    // The sphere's centre projects to the middle of the screen.
    glm::vec3 s = worldToScreen(cam, screen, target);
    EXPECT_NEAR(s.x, 640.f, 1e-2f);
    EXPECT_NEAR(s.y, 360.f, 1e-2f);
}

} // namespace
