// Ray casts, sphere casts and overlaps through the component API against a small known scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Along +Z from the origin: a trigger zone at z 3, a box on the NoRays layer at z 6, a sphere at z 10 and
// a wall of mesh triangles at z 20. A box on layer 8 sits off to the side at x 5.
struct QueryScene {
    // The world is declared first, so it is built before the constructor uses it and destroyed
    // after the raw pointers below. Those pointers are plain handles that the scene never deletes.
    testing_support::TestWorld world;
    SceneObject* zone;
    SceneObject* noRays;
    SceneObject* ball;
    SceneObject* wall;
    SceneObject* side;

    // The size stays at the collider's default. The expected distances depend on that being one
    // unit: a box centred at z 3 is entered at 2.5.
    SceneObject* box(const char* name, glm::vec3 at, int layer = 0, bool trigger = false) {
        SceneObject* o = world.object(name);
        o->layer = layer;
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>()->isTrigger = trigger;
        return o;
    }

    // One frame is run after everything is placed, so each test starts its queries from a world
    // that has already ticked once.
    QueryScene() {
        zone = box("Zone", {0, 0, 3}, 0, true);
        noRays = box("NoRays", {0, 0, 6}, kNoRaysLayer);
        ball = world.object("Ball");
        ball->transform().setPosition({0, 0, 10});
        ball->addComponent<SphereCollider>()->radius = 1.f;
        wall = world.object("Wall");
        wall->transform().setPosition({0, 0, 20});
        // A turn of -90 degrees about X carries +Y to -Z. That is why a ray going along +Z expects
        // the normal (0, 0, -1) from the wall.
        wall->transform().setEulerAngles({-90, 0, 0}); // the plane's +Y faces the ray's origin
        wall->addComponent<MeshCollider>()->mesh = "plane";
        side = box("Side", {5, 0, 0}, 8);
        world.frame(1);
    }
};

// One query and its outcome. When expected is null, the distance and normal are placeholders that
// the loop does not read.
struct RayRow {
    const char* label;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    std::uint32_t mask;
    bool triggers;
    const char* expected; // null: no hit
    float distance;
    glm::vec3 normal;
};

TEST(ComponentQueries, RayTable) {
    QueryScene s;
    // Distances run to the near surface, not to the centre: the ball at z 10 with radius 1 gives
    // 9, and Side at x 5 seen from x -5 gives 10 - 0.5 = 9.5. A limit of 8 therefore stops short
    // of the ball. The wall row starts at y 2 to pass above the ball. In the last row a direction
    // of length 4 must still report 10 units, and the wall hit from behind must report a normal
    // turned towards the ray.
    const RayRow rows[] = {
        {"default skips the trigger and NoRays",
         {0, 0, 0},
         {0, 0, 1},
         kRayNoLimit,
         kDefaultRayLayers,
         false,
         "Ball",
         9.f,
         {0, 0, -1}},
        {"triggers when asked",
         {0, 0, 0},
         {0, 0, 1},
         kRayNoLimit,
         kDefaultRayLayers,
         true,
         "Zone",
         2.5f,
         {0, 0, -1}},
        {"NoRays by explicit mask",
         {0, 0, 0},
         {0, 0, 1},
         kRayNoLimit,
         1u << kNoRaysLayer,
         false,
         "NoRays",
         5.5f,
         {0, 0, -1}},
        {"too short", {0, 0, 0}, {0, 0, 1}, 8.f, kDefaultRayLayers, false, nullptr, 0, {}},
        {"mesh wall past the ball",
         {0, 2, 0},
         {0, 0, 1},
         kRayNoLimit,
         kDefaultRayLayers,
         false,
         "Wall",
         20.f,
         {0, 0, -1}},
        {"layer 8 only", {-5, 0, 0}, {1, 0, 0}, kRayNoLimit, 1u << 8, false, "Side", 9.5f, {-1, 0, 0}},
        {"layer 8 masked out",
         {-5, 0, 0},
         {1, 0, 0},
         kRayNoLimit,
         kDefaultRayLayers & ~(1u << 8),
         false,
         nullptr,
         0,
         {}},
        {"unnormalised direction",
         {0, 0, 30},
         {0, 0, -4},
         kRayNoLimit,
         kDefaultRayLayers,
         false,
         "Wall",
         10.f,
         {0, 0, 1}},
    };
    for (const RayRow& r : rows) {
        SCOPED_TRACE(r.label);
        RaycastHit hit;
        const bool any = Physics::raycast(r.origin, r.direction, r.maxDistance, hit, r.mask, r.triggers);
        // A mismatch ends the whole test here, so the hit is not read after a wrong answer and the
        // later rows do not run. The trace label tells which row failed.
        ASSERT_EQ(any, r.expected != nullptr);
        if (!any) continue;
        ASSERT_NE(hit.object.get(), nullptr);
        EXPECT_EQ(hit.object->name, r.expected);
        EXPECT_EQ(&hit.collider->sceneObject(), hit.object.get());
        EXPECT_EQ(hit.transform(), &hit.object->transform());
        EXPECT_NEAR(hit.distance, r.distance, 1e-3f);
        // The hit point is rebuilt from the normalised direction, which ties point and distance
        // together even for the row whose direction is not a unit vector.
        EXPECT_NEAR(glm::distance(hit.point, r.origin + glm::normalize(r.direction) * r.distance), 0.f,
                    1e-3f);
        EXPECT_NEAR(glm::dot(hit.normal, r.normal), 1.f, 1e-3f);
    }
}

// With every layer and triggers allowed, the ray meets the four objects on the Z axis in order of
// depth. Side is missing because it starts at x 4.5. The short overload then has to apply the
// default filters by itself, passing Zone and NoRays to reach the ball.
TEST(ComponentQueries, AllHitsNearestFirstAndRayOverload) {
    QueryScene s;
    auto hits = Physics::raycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, kRayNoLimit, kAllLayers, true);
    std::vector<std::string> names;
    for (auto& h : hits)
        names.push_back(h.object->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Zone", "NoRays", "Ball", "Wall"}));
    RaycastHit hit;
    EXPECT_TRUE(Physics::raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.object.get(), s.ball);
}

// The steps build on each other within one scene: each switch-off is undone before the next
// change, while the move and the scale stay in force. No frame is run in between, so every query
// has to reflect the change made just before it.
TEST(ComponentQueries, InactiveDisabledAndMovedColliders) {
    QueryScene s;
    RaycastHit hit;
    s.ball->setActive(false);
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, kRayNoLimit, hit));
    EXPECT_EQ(hit.object.get(), s.wall);
    s.ball->setActive(true);
    s.ball->getComponent<SphereCollider>()->setEnabled(false);
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, kRayNoLimit, hit));
    EXPECT_EQ(hit.object.get(), s.wall);
    s.ball->getComponent<SphereCollider>()->setEnabled(true);
    // Moved in this frame, before any physics step: the query sees it where it is now.
    s.ball->transform().setPosition({0, 0, 15});
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, kRayNoLimit, hit));
    EXPECT_EQ(hit.object.get(), s.ball);
    EXPECT_NEAR(hit.distance, 14.f, 1e-3f);
    // A scaled object scales its collider.
    s.ball->transform().setLocalScale(glm::vec3(2.f));
    // The scale doubles the radius to 2 around the centre at z 15, so the near side moves from 14
    // to 13.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, kRayNoLimit, hit));
    EXPECT_NEAR(hit.distance, 13.f, 1e-3f);
    // The ball must be gone for queries straight after this call. The test does not use s.ball
    // again.
    SceneObject::destroy(s.ball);
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, kRayNoLimit, hit));
    EXPECT_EQ(hit.object.get(), s.wall);
}

TEST(ComponentQueries, SphereCastOverlapAndLayerMatrix) {
    QueryScene s;
    RaycastHit hit;
    // A sphere of radius 1 moving along x = 1.8 clips the ball (radius 1 at x 0) but a ray would not.
    EXPECT_FALSE(Physics::raycast({1.8f, 0, 0}, {0, 0, 1}, 15.f, hit));
    // The two radii add up to 2, more than the 1.8 between the paths, so the cast touches when its
    // centre reaches about z 9.13. The limit of 15 keeps the wall at z 20 out of both queries.
    ASSERT_TRUE(Physics::sphereCast({1.8f, 0, 0}, 1.f, {0, 0, 1}, hit, 15.f));
    EXPECT_EQ(hit.object.get(), s.ball);

    // The sphere covers z 3.3 to 5.7 on the axis, just reaching the zone's far face at 3.5 and the
    // NoRays box's near face at 5.5. The names are sorted before comparing, so the result order
    // does not matter here.
    auto near = Physics::overlapSphere({0, 0, 4.5f}, 1.2f, kAllLayers, true);
    std::vector<std::string> names;
    for (Collider* c : near)
        names.push_back(c->sceneObject().name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"NoRays", "Zone"}));
    // The one collider left has to be the NoRays box, so the default mask of an overlap does not
    // leave out that layer the way a default ray does.
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 4.5f}, 1.2f).size() == 1u); // triggers left out

    EXPECT_FALSE(Physics::getIgnoreLayerCollision(0, 8));
    // The pair is written as (8, 0) and read as (0, 8), so the order of the layers must not
    // matter. The call with false turns the collision back on.
    Physics::ignoreLayerCollision(8, 0);
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(0, 8));
    Physics::ignoreLayerCollision(8, 0, false);
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(0, 8));
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(0, 40)); // out of range: nothing happens
}

TEST(ComponentQueries, BadShapesAreLoggedNotCreated) {
    testing_support::TestWorld world;
    SceneObject* o = world.object("Odd");
    o->addComponent<MeshCollider>()->mesh = "teapot";
    world.seconds(0.05); // the next physics step picks the change up
    EXPECT_EQ(world.log.count("unknown mesh \"teapot\""), 1u);
    world.frame(5);
    // Five more frames must not repeat the message. The shorter search text would also count a
    // repeat that quoted the name differently.
    EXPECT_EQ(world.log.count("unknown mesh"), 1u);
}

} // namespace
