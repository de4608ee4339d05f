// Bodies, wheels and characters built from components: gravity moves transforms, bodies come and go at
// run time without disturbing their colliders' pairs, a wheeled car drives, a character walks.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsRecorder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using physics_test::count;
using physics_test::events;

namespace {

SceneObject* ground(testing_support::TestWorld& world, glm::vec3 size = glm::vec3(400.f, 1.f, 400.f)) {
    SceneObject* g = world.object("Ground");
    g->transform().setPosition(glm::vec3(0.f, -0.5f, 0.f));
    g->addComponent<BoxCollider>()->size = size;
    return g;
}

TEST(ComponentBodies, FallsUnderGravityAndComesToRest) {
    testing_support::TestWorld world;
    ground(world);
    SceneObject* ball = world.object("Ball");
    ball->transform().setPosition(glm::vec3(0.f, 5.f, 0.f));
    ball->addComponent<SphereCollider>();
    auto* rb = ball->addComponent<RigidBody>(); // added after the collider: it adopts it
    world.seconds(0.5);
    const float y = ball->transform().position().y;
    EXPECT_LT(y, 4.f);
    EXPECT_LT(rb->velocity.y, -3.f); // read back from the world
    world.seconds(3.0);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(rb->velocity.y, 0.f, 0.05f);

    // Fields act like properties: a velocity written by game code reaches the body.
    rb->useGravity = false;
    rb->velocity = glm::vec3(2.f, 0.f, 0.f);
    world.seconds(1.0);
    EXPECT_GT(ball->transform().position().x, 1.5f);
    // A force along forward every step, then one that stops it at once.
    rb->addForce(glm::vec3(-2.f * rb->mass, 0.f, 0.f) - rb->velocity * rb->mass, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity.x, -2.f, 1e-3f);
}

TEST(ComponentBodies, TeleportingTheTransformMovesTheBody) {
    testing_support::TestWorld world;
    SceneObject* box = world.object("Box");
    box->addComponent<BoxCollider>();
    auto* rb = box->addComponent<RigidBody>();
    rb->useGravity = false;
    world.frame(2);
    box->transform().setPosition(glm::vec3(3.f, 4.f, 5.f));
    world.seconds(0.1);
    EXPECT_NEAR(glm::distance(rb->bodyPosition(), glm::vec3(3.f, 4.f, 5.f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(box->transform().position(), glm::vec3(3.f, 4.f, 5.f)), 0.f, 1e-4f);
}

// An enemy moved by its transform sits in a trigger zone; when it dies it gets a body with gravity and
// falls out; a missile's body is taken away and it stays where it was.
TEST(ComponentBodies, BodiesAddedAndRemovedAtRunTime) {
    testing_support::TestWorld world;
    physics_test::registerTypes();
    events.clear();
    SceneObject* zone = world.object("Zone");
    auto* zoneBox = zone->addComponent<BoxCollider>();
    zoneBox->size = glm::vec3(4.f);
    zoneBox->isTrigger = true;
    physics_test::record(zone, "zone");
    SceneObject* enemy = world.object("Enemy");
    SceneObject* hull = world.object("Hull", enemy);
    auto* hullBox = hull->addComponent<BoxCollider>();
    world.seconds(0.1);
    enemy->transform().setPosition(glm::vec3(0.5f, 0.f, 0.f)); // moved by a follower
    world.seconds(0.1);
    ASSERT_EQ(count("zone.triggerBegin(Hull)"), 1);

    auto* rb = enemy->addComponent<RigidBody>();
    EXPECT_EQ(hullBox->attachedRigidBody().get(), rb);
    world.seconds(0.2);
    // Still the same pair: no end and no second begin while it starts falling.
    EXPECT_EQ(count("zone.triggerBegin(Hull)"), 1);
    EXPECT_EQ(count("zone.triggerEnd(Hull)"), 0);
    world.seconds(1.5);
    EXPECT_LT(enemy->transform().position().y, -5.f);
    EXPECT_EQ(count("zone.triggerEnd(Hull)"), 1);

    destroyComponent(rb);
    EXPECT_FALSE(hullBox->attachedRigidBody().exists());
    const glm::vec3 at = enemy->transform().position();
    world.seconds(0.5);
    EXPECT_EQ(enemy->transform().position(), at); // no body, nothing moves it
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(at + glm::vec3(0.f, 10.f, 0.f), glm::vec3(0.f, -1.f, 0.f), 20.f, hit));
    EXPECT_EQ(hit.object.get(), hull);
    EXPECT_FALSE(hit.rigidBody.exists());
}

struct Car {
    testing_support::TestWorld world;
    SceneObject* car = nullptr;
    RigidBody* rb = nullptr;
    std::array<WheelCollider*, 4> wheels{}; // front left, front right, rear left, rear right

    Car() {
        ground(world);
        car = world.object("Car");
        car->transform().setPosition(glm::vec3(0.f, 1.f, 0.f));
        rb = car->addComponent<RigidBody>();
        rb->mass = 1000.f;
        rb->centerOfMass = glm::vec3(0.f, -0.2f, 0.f);
        SceneObject* body = world.object("Chassis", car);
        body->addComponent<BoxCollider>()->size = glm::vec3(1.8f, 0.5f, 4.f);
        const glm::vec3 at[4] = {
            {-0.9f, -0.1f, 1.4f}, {0.9f, -0.1f, 1.4f}, {-0.9f, -0.1f, -1.4f}, {0.9f, -0.1f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            SceneObject* w = world.object("Wheel", car);
            w->transform().setLocalPosition(at[i]);
            wheels[i] = w->addComponent<WheelCollider>();
            wheels[i]->radius = 0.4f;
        }
        world.seconds(1.0); // settle on the springs
    }
};

TEST(ComponentWheels, CarDrivesForwardBrakesAndTurns) {
    Car c;
    for (WheelCollider* w : c.wheels) {
        EXPECT_EQ(w->attachedRigidBody().get(), c.rb);
        EXPECT_TRUE(w->isGrounded());
    }
    const float restY = c.car->transform().position().y;
    EXPECT_GT(restY, 0.6f);
    c.wheels[2]->motorTorque = c.wheels[3]->motorTorque = 800.f;
    c.world.seconds(3.0);
    const glm::vec3 p = c.car->transform().position();
    EXPECT_GT(p.z, 4.f);
    EXPECT_NEAR(p.x, 0.f, 0.1f);
    EXPECT_GT(c.wheels[0]->rpm(), 10.f);
    glm::vec3 wheelAt;
    glm::quat wheelRot;
    c.wheels[0]->getWorldPose(wheelAt, wheelRot);
    EXPECT_NEAR(wheelAt.y, 0.4f, 0.03f);

    c.wheels[2]->motorTorque = c.wheels[3]->motorTorque = 0.f;
    for (WheelCollider* w : c.wheels)
        w->brakeTorque = 3000.f;
    c.world.seconds(5.0);
    EXPECT_NEAR(glm::dot(c.rb->velocity, c.car->transform().forward()), 0.f, 0.05f);

    for (WheelCollider* w : c.wheels)
        w->brakeTorque = 0.f;
    c.wheels[0]->steerAngle = c.wheels[1]->steerAngle = 20.f;
    c.wheels[2]->motorTorque = c.wheels[3]->motorTorque = 600.f;
    const float x0 = c.car->transform().position().x;
    c.world.seconds(3.0);
    EXPECT_GT(c.car->transform().position().x, x0 + 1.f);
    EXPECT_GT(c.car->transform().forward().x, 0.3f);
}

TEST(ComponentWheels, WheelWithoutBodyWaitsForOne) {
    testing_support::TestWorld world;
    SceneObject* cart = world.object("Cart");
    SceneObject* w = world.object("Wheel", cart);
    auto* wheel = w->addComponent<WheelCollider>();
    world.frame(2);
    EXPECT_FALSE(wheel->attachedRigidBody().exists());
    EXPECT_EQ(wheel->rpm(), 0.f);
    auto* rb = cart->addComponent<RigidBody>();
    EXPECT_EQ(wheel->attachedRigidBody().get(), rb);
    rb->setEnabled(false);
    EXPECT_FALSE(wheel->attachedRigidBody().exists());
}

TEST(ComponentCharacters, WalksOnTheGroundAndStopsAtWalls) {
    testing_support::TestWorld world;
    physics_test::registerTypes();
    events.clear();
    ground(world);
    SceneObject* wall = world.object("Wall");
    wall->transform().setPosition(glm::vec3(0.f, 1.f, 6.f));
    wall->addComponent<BoxCollider>()->size = glm::vec3(10.f, 2.f, 1.f);
    SceneObject* zone = world.object("Zone");
    zone->transform().setPosition(glm::vec3(0.f, 1.f, 2.f));
    auto* zoneBox = zone->addComponent<BoxCollider>();
    zoneBox->isTrigger = true;
    physics_test::record(zone, "zone");

    SceneObject* hero = world.object("Hero");
    hero->transform().setPosition(glm::vec3(0.f, 0.3f, 0.f)); // a little above the ground
    auto* cc = hero->addComponent<CharacterController>();
    world.frame(1);
    for (int i = 0; i < 30; ++i) {
        cc->simpleMove(glm::vec3(0.f));
        world.frame(1);
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(hero->transform().position().y, 0.f, 0.05f);

    // 3 m/s towards the wall for 1 s: through the trigger zone, 3 m forward.
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE(cc->simpleMove(glm::vec3(0.f, 0.f, 3.f)));
        world.frame(1);
    }
    EXPECT_NEAR(hero->transform().position().z, 3.f, 0.1f);
    EXPECT_EQ(count("zone.triggerBegin(Hero)"), 1);

    // The wall's near face is at z 5.5; the capsule's radius keeps its centre 0.5 m off.
    int flags = 0;
    for (int i = 0; i < 20; ++i)
        flags |= cc->move(glm::vec3(0.f, 0.f, 0.3f));
    EXPECT_TRUE(flags & kCollidedSides);
    EXPECT_NEAR(hero->transform().position().z, 5.f, 0.05f);

    // Teleporting the transform moves the capsule.
    hero->transform().setPosition(glm::vec3(20.f, 0.f, 0.f));
    cc->move(glm::vec3(0.f, -0.1f, 0.f));
    EXPECT_NEAR(hero->transform().position().x, 20.f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(glm::vec3(20.f, 1.f, -5.f), glm::vec3(0.f, 0.f, 1.f), 10.f, hit));
    EXPECT_EQ(hit.collider.get(), cc);
}

} // namespace
