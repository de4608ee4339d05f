// Rigid-body behaviour: force modes, constraints, gravity, drag, centre of mass, compound bodies and
// determinism of a whole scene.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "engine/physics/PhysicsWorld.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Seconds per step; 50 steps make one second.
constexpr float kDt = 0.02f;
const glm::quat kIdentity(1.f, 0.f, 0.f, 0.f);

// One unit box on one body with gravity and angular drag off, so velocity changes come from what
// the test applies. The default mass of 2 makes mass-dependent and mass-free modes give different
// numbers.
struct FloatingBox {
    PhysicsWorld w;
    BodyId body;
    ColliderId collider;
    explicit FloatingBox(float mass = 2.f) {
        w.setGravity(glm::vec3(0.f));
        BodyDesc b;
        b.mass = mass;
        b.angularDrag = 0.f;
        body = w.createBody(b);
        ColliderDesc c;
        c.shape = ColliderShape::box(glm::vec3(1.f));
        c.body = body;
        collider = w.createCollider(c);
    }
};

// Force gives 10 / 2 * 0.02 = 0.1 and Impulse 10 / 2 = 5; VelocityChange gives 10 and Acceleration
// 10 * 0.02 = 0.2, both ignoring mass. The second step must change nothing: a force that lingered
// would bring the Force row to 0.2.
TEST(Body, ForceModesAfterOneStep) {
    struct Row {
        ForceMode mode;
        float expectedVelocity; // 10 units along x on a 2 kg body over one 0.02 s step
    } rows[] = {{ForceMode::Force, 10.f / 2.f * kDt}, {ForceMode::Impulse, 5.f}, {ForceMode::VelocityChange, 10.f}, {ForceMode::Acceleration, 10.f * kDt}};
    for (auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.mode));
        // A fresh world per row, so no velocity carries over from the last mode.
        FloatingBox f;
        f.w.addForce(f.body, {10, 0, 0}, r.mode);
        f.w.step(kDt);
        EXPECT_NEAR(f.w.velocity(f.body).x, r.expectedVelocity, 1e-4f);
        // Forces last one step only.
        f.w.step(kDt);
        EXPECT_NEAR(f.w.velocity(f.body).x, r.expectedVelocity, 1e-4f);
    }
}

TEST(Body, TorqueSpinsAndRotationConstraintHolds) {
    FloatingBox f;
    f.w.addTorque(f.body, {0, 3, 0}, ForceMode::VelocityChange);
    f.w.step(kDt);
    // VelocityChange skips the inertia, so the torque value is the angular velocity itself.
    EXPECT_NEAR(f.w.angularVelocity(f.body).y, 3.f, 1e-4f);

    FloatingBox frozen;
    // Flags combine, and y stays free: the push of 4 on both axes moves the body only on y, by 4 *
    // 10 * 0.02 = 0.8.
    frozen.w.setConstraints(frozen.body, kFreezeRotation | kFreezePositionX);
    frozen.w.addTorque(frozen.body, {0, 3, 0}, ForceMode::Impulse);
    frozen.w.addForce(frozen.body, {4, 4, 0}, ForceMode::VelocityChange);
    for (int i = 0; i < 10; ++i) frozen.w.step(kDt);
    Pose p = *frozen.w.bodyPose(frozen.body);
    EXPECT_NEAR(p.position.x, 0.f, 1e-5f);
    EXPECT_NEAR(p.position.y, 4.f * 10 * kDt, 1e-4f);
    EXPECT_NEAR(glm::angle(p.rotation), 0.f, 1e-5f);
}

TEST(Body, GravityDragAndKinematic) {
    PhysicsWorld w;
    // The bodies start on the same spot but have no colliders, so they cannot push each other.
    auto make = [&](bool gravity, float drag, bool kinematic) {
        BodyDesc b;
        b.useGravity = gravity;
        b.drag = drag;
        b.isKinematic = kinematic;
        b.velocity = glm::vec3(5, 0, 0);
        return w.createBody(b);
    };
    BodyId falling = make(true, 0.f, false), floating = make(false, 0.f, false), dragged = make(false, 1.f, false), kinematic = make(true, 0.f, true);
    for (int i = 0; i < 50; ++i) w.step(kDt); // one second
    EXPECT_NEAR(w.velocity(falling).y, -9.81f, 1e-3f);
    EXPECT_NEAR(w.velocity(floating).y, 0.f, 1e-6f);
    // About 1.84; scaling the velocity by (1 - drag * dt) each step would give about 1.82 and miss
    // the 1e-3 margin.
    EXPECT_NEAR(w.velocity(dragged).x, 5.f * std::exp(-1.f), 1e-3f); // e^(−drag·t)
    // Neither its gravity flag nor the starting velocity of 5 moves a kinematic body; here it
    // changes place only through kinematicMoveTo.
    EXPECT_EQ(w.bodyPose(kinematic)->position, glm::vec3(0.f));
    w.kinematicMoveTo(kinematic, {1, 0, 0});
    w.step(kDt);
    EXPECT_NEAR(w.velocity(kinematic).x, 1.f / kDt, 1e-2f); // velocity from the move, for what it pushes
    EXPECT_EQ(w.bodyPose(kinematic)->position, glm::vec3(1, 0, 0));
}

TEST(Body, CentreOfMassMovesWithoutMovingTheBody) {
    FloatingBox f;
    // The tilted pose makes local and world offsets differ, so a centre applied in the wrong frame
    // would show.
    f.w.setBodyPose(f.body, Pose{{0, 1, 0}, glm::angleAxis(0.5f, glm::vec3(0, 0, 1))});
    Pose before = *f.w.bodyPose(f.body);
    f.w.setCenterOfMass(f.body, {0.3f, -0.2f, 0.1f});
    Pose after = *f.w.bodyPose(f.body);
    EXPECT_NEAR(glm::distance(before.position, after.position), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(f.w.colliderWorldPose(f.collider)->position, before.position), 0.f, 1e-5f);
    // Spinning about the new centre carries the origin round it.
    f.w.setAngularVelocity(f.body, {0, 0, 2});
    for (int i = 0; i < 10; ++i) f.w.step(kDt);
    // The local centre taken to world space before the spin; with no gravity it must stay put
    // while the body turns 2 * 0.2 = 0.4 rad about it.
    glm::vec3 com = before.position + before.rotation * glm::vec3(0.3f, -0.2f, 0.1f);
    Pose spun = *f.w.bodyPose(f.body);
    glm::vec3 comNow = spun.position + spun.rotation * glm::vec3(0.3f, -0.2f, 0.1f);
    EXPECT_NEAR(glm::distance(com, comNow), 0.f, 1e-4f);
}

TEST(Body, CompoundPartsAndBodyRemoval) {
    PhysicsWorld w;
    BodyDesc b;
    b.pose.position = glm::vec3(0, 3, 0);
    BodyId body = w.createBody(b);
    auto part = [&](glm::vec3 at) {
        ColliderDesc c;
        c.shape = ColliderShape::box(glm::vec3(1.f));
        c.pose = Pose{at, kIdentity};
        c.body = body;
        return w.createCollider(c);
    };
    ColliderId left = part({-1, 0, 0}), right = part({1, 0, 0});
    EXPECT_EQ(w.colliderKind(left), ColliderKind::Dynamic);
    EXPECT_EQ(w.colliderWorldPose(right)->position, glm::vec3(1, 3, 0));
    ColliderDesc floor;
    floor.shape = ColliderShape::box(glm::vec3(20, 1, 20));
    // A box one unit high centred at -0.5 has its top at y = 0, so unit boxes rest with their
    // centres at 0.5.
    floor.pose.position = glm::vec3(0, -0.5f, 0);
    w.createCollider(floor);
    // Three seconds; the 2.5 unit fall takes about 0.7 s, which leaves time to settle.
    for (int i = 0; i < 150; ++i) w.step(kDt);
    // Both parts rest on the floor, level.
    EXPECT_NEAR(w.colliderWorldPose(left)->position.y, 0.5f, 0.03f);
    EXPECT_NEAR(w.colliderWorldPose(right)->position.y, 0.5f, 0.03f);

    // Without its body a part stays where it was, as a kinematic (moved) collider.
    glm::vec3 at = w.colliderWorldPose(right)->position;
    ASSERT_TRUE(w.removeBody(body));
    EXPECT_FALSE(w.contains(body));
    EXPECT_EQ(w.colliderKind(right), ColliderKind::Kinematic);
    EXPECT_NEAR(glm::distance(w.colliderWorldPose(right)->position, at), 0.f, 1e-5f);
    EXPECT_TRUE(w.colliderBody(right).isNull());
    // Raycasts must still find the orphaned part: the ray starts 5 above it and goes straight
    // down.
    auto hit = w.raycast(at + glm::vec3(0, 5, 0), {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, right);
}

TEST(Body, StaleAndInvalidInputsAreRefused) {
    PhysicsWorld w;
    testing_support::LogCapture log;
    EXPECT_FALSE(w.addForce(BodyId{}, {1, 0, 0}));
    EXPECT_FALSE(w.bodyPose(BodyId{3, 1}).has_value());
    // Reused with one fault at a time: a mesh index beyond its single vertex, then layer 40, then
    // the id of a body this world never created. Each must give a null id.
    ColliderDesc bad;
    bad.shape = ColliderShape::mesh({{0, 0, 0}}, {0, 1, 2});
    EXPECT_TRUE(w.createCollider(bad).isNull());
    EXPECT_EQ(log.count("mesh index 1 out of range (1 vertices)"), 1u);
    bad.shape = ColliderShape::box(glm::vec3(1.f));
    bad.layer = 40;
    EXPECT_TRUE(w.createCollider(bad).isNull());
    bad.layer = 0;
    bad.body = BodyId{0, 9};
    EXPECT_TRUE(w.createCollider(bad).isNull());
    w.step(-1.f);
    w.step(0.f); // time scale 0: nothing moves
    EXPECT_TRUE(w.pollEvents().empty());
}

// Same inputs, same bits: a small pile of bodies after 500 steps hashes to a pinned value.
std::uint64_t runPile() {
    PhysicsWorld w;
    ColliderDesc floor;
    floor.shape = ColliderShape::box(glm::vec3(30, 1, 30));
    floor.pose.position = glm::vec3(0, -0.5f, 0);
    w.createCollider(floor);
    std::vector<BodyId> bodies;
    for (int i = 0; i < 12; ++i) {
        BodyDesc b;
        // Bodies are staggered in x and z and spaced 1.1 apart in height, from 1 to 13.1, so they
        // drop onto each other and make contacts.
        b.pose.position = glm::vec3(0.3f * (i % 3), 1.f + 1.1f * i, 0.2f * (i % 2));
        b.pose.rotation = glm::angleAxis(0.1f * i, glm::normalize(glm::vec3(1, 2, 3)));
        b.angularVelocity = glm::vec3(0.f, 0.5f * i, 0.f);
        b.mass = 1.f + i;
        BodyId body = w.createBody(b);
        ColliderDesc c;
        c.shape = i % 3 == 0 ? ColliderShape::sphere(0.5f) : i % 3 == 1 ? ColliderShape::box(glm::vec3(1.f)) : ColliderShape::capsule(0.3f, 1.2f);
        c.body = body;
        w.createCollider(c);
        bodies.push_back(body);
    }
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](float f) {
        // Hashes the exact float bits, so a change in the last bit alters the result; the order of
        // the values matters too.
        hash = (hash ^ std::bit_cast<std::uint32_t>(f)) * 1099511628211ull;
    };
    for (int s = 0; s < 500; ++s) {
        // Each step pushes the next body in turn, which keeps disturbing the pile: the first eight
        // get 42 pushes, the rest 41.
        w.addForce(bodies[s % bodies.size()], {0.5f, 0, 0}, ForceMode::Impulse);
        w.step(kDt);
    }
    // Walks the bodies in creation order, 13 floats each, so 156 values go into the hash.
    for (BodyId b : bodies) {
        Pose p = *w.bodyPose(b);
        glm::vec3 v = w.velocity(b), av = w.angularVelocity(b);
        for (float f : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w, v.x, v.y, v.z, av.x, av.y, av.z}) mix(f);
    }
    return hash;
}

TEST(Body, DeterministicPileHash) {
    std::uint64_t first = runPile();
    // A second run in the same process catches state left over between worlds; the pinned value
    // catches a change in the simulation itself.
    EXPECT_EQ(first, runPile());
    EXPECT_EQ(first, 7542812255747539709ull) << "pinned hash; update only when the simulation changes on purpose";
}

} // namespace
