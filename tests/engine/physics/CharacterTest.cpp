// The capsule character: standing, sliding along walls, climbing steps and walkable slopes only.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

const glm::quat kIdentity(1.f, 0.f, 0.f, 0.f);
const glm::vec3 kGravityStep(0.f, -0.2f, 0.f); // per move, enough to keep it pressed to the ground

// A world with a floor whose top is at y = 0 and one character on it. Each test adds its own
// obstacles before walking.
struct Course {
    PhysicsWorld w;
    CharacterId ch;

    ColliderId box(glm::vec3 size, glm::vec3 centre, glm::quat rotation = kIdentity) {
        ColliderDesc d;
        d.shape = ColliderShape::box(size);
        d.pose = Pose{centre, rotation};
        return w.createCollider(d);
    }

    // The capsule's centre is half its height above the pose, so the pose position is at the feet
    // and a grounded character reads y near 0. The default start is 5 cm up, which the first
    // move's 0.2 of gravity closes.
    explicit Course(glm::vec3 start = glm::vec3(0, 0.05f, 0)) {
        box({100, 1, 100}, {0, -0.5f, 0});
        CharacterDesc d;
        d.pose.position = start;
        d.radius = 0.4f;
        d.height = 1.8f;
        d.center = glm::vec3(0, 0.9f, 0);
        d.stepOffset = 0.3f;
        d.slopeLimit = 45.f;
        ch = w.createCharacter(d);
    }

    glm::vec3 position() { return w.characterPose(ch)->position; }
    // Walks `steps` moves of `perMove` horizontally with gravity.
    std::uint32_t walk(glm::vec3 perMove, int steps) {
        std::uint32_t all = 0;
        // Flags are ORed over the whole walk, so a hit in one move still shows after later moves
        // that touch nothing there.
        for (int i = 0; i < steps; ++i) all |= w.move(ch, perMove + kGravityStep);
        return all;
    }
};

TEST(Character, LandsAndStaysGrounded) {
    Course c(glm::vec3(0, 1.f, 0));
    EXPECT_EQ(c.w.move(c.ch, {0, -0.5f, 0}), kCollidedNone); // still falling
    EXPECT_FALSE(c.w.isGrounded(c.ch));
    // The feet are at 0.5 after the first move, so 0.8 more would take them to -0.3; the floor
    // must stop them.
    EXPECT_EQ(c.w.move(c.ch, {0, -0.8f, 0}), kCollidedBelow);
    EXPECT_TRUE(c.w.isGrounded(c.ch));
    EXPECT_NEAR(c.position().y, 0.f, 0.03f);
    // Walking on flat ground stays on it.
    c.walk({0.1f, 0, 0}, 20);
    EXPECT_TRUE(c.w.isGrounded(c.ch));
    EXPECT_NEAR(c.position().y, 0.f, 0.03f);
    EXPECT_NEAR(c.position().x, 2.f, 1e-3f);
}

TEST(Character, SlidesAlongAWall) {
    Course c;
    c.box({20, 4, 1}, {0, 2, 3}); // wall face at z = 2.5
    // Unblocked, 40 moves would cover 4 m on each axis. The wall may stop z only, so x must still
    // get most of its 4 m.
    std::uint32_t flags = c.walk({0.1f, 0, 0.1f}, 40);
    EXPECT_TRUE(flags & kCollidedSides);
    glm::vec3 p = c.position();
    EXPECT_NEAR(p.z, 2.5f - 0.4f, 0.05f); // against the wall, radius away
    EXPECT_GT(p.x, 3.5f);                  // kept moving along it
    EXPECT_NEAR(p.y, 0.f, 0.03f);
}

TEST(Character, ClimbsLowStepsButNotHighOnes) {
    // The two heights lie on either side of the 0.3 step offset.
    struct Row {
        float height;
        bool climbs;
    } rows[] = {{0.2f, true}, {0.6f, false}};
    for (auto& r : rows) {
        SCOPED_TRACE(r.height);
        Course c;
        c.box({4, r.height, 4}, {0, r.height / 2, 3}); // front face at z = 1
        // That is 2 m of travel, while the capsule's front meets the step after about 0.6 m, so
        // there is distance left to climb or be held.
        c.walk({0, 0, 0.05f}, 40);
        glm::vec3 p = c.position();
        if (r.climbs) {
            EXPECT_NEAR(p.y, r.height, 0.03f);
            EXPECT_GT(p.z, 1.5f);
        } else {
            EXPECT_NEAR(p.y, 0.f, 0.03f);
            EXPECT_NEAR(p.z, 1.f - 0.4f, 0.05f);
        }
        EXPECT_TRUE(c.w.isGrounded(c.ch));
    }
}

TEST(Character, WalksUpGentleSlopesOnly) {
    // One angle on each side of the 45 degree slope limit.
    struct Row {
        float degrees;
        bool climbs;
    } rows[] = {{20.f, true}, {60.f, false}};
    for (auto& r : rows) {
        SCOPED_TRACE(r.degrees);
        Course c;
        // A long ramp rising along +z, its foot near z = 1.
        float a = glm::radians(r.degrees);
        // The angle is negative because a positive turn about +x would tip the +z end down.
        glm::quat tilt = glm::angleAxis(-a, glm::vec3(1, 0, 0));
        // The offset goes half the thickness down and half the length forward from the top face's
        // near edge, which puts that edge at y = 0, z = 1.
        glm::vec3 centre = glm::vec3(0, 0, 1) + tilt * glm::vec3(0, -0.5f, 5.f);
        c.box({6, 1, 10}, centre, tilt);
        c.walk({0, 0, 0.05f}, 80);
        glm::vec3 p = c.position();
        if (r.climbs) {
            // At z = 2.5 the 20 degree surface is about 1.5 * tan(20) = 0.55 high, so both bounds
            // agree.
            EXPECT_GT(p.y, 0.5f);
            EXPECT_GT(p.z, 2.5f);
        } else {
            EXPECT_LT(p.y, 0.35f);
            EXPECT_LT(p.z, 1.6f);
        }
    }
}

TEST(Character, RaysAndTriggersSeeItsCapsule) {
    Course c;
    ColliderDesc t;
    t.shape = ColliderShape::box(glm::vec3(2.f));
    t.isTrigger = true;
    t.pose.position = glm::vec3(5, 1, 0);
    ColliderId trigger = c.w.createCollider(t);
    // Straight down over the start point: the capsule's top at about 1.8 must be hit before the
    // floor.
    auto hit = c.w.raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, c.w.characterCollider(c.ch));
    // 20 moves of 0.25 end at x = 5, the middle of the trigger, which spans x 4 to 6.
    c.walk({0.25f, 0, 0}, 20);
    c.w.step(0.02f);
    bool entered = false;
    // The test accepts the trigger on either side of the pair, so it does not depend on the order
    // of a and b.
    for (auto& e : c.w.pollEvents())
        entered |= e.type == PhysicsEventType::TriggerBegin && (e.a == trigger || e.b == trigger);
    EXPECT_TRUE(entered);
}

} // namespace
