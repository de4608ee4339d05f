// A four-wheel body on ray-suspended wheels: it settles on its springs, drives, brakes and turns.
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;

struct Car {
    PhysicsWorld w;
    BodyId body;
    std::array<WheelId, 4> wheels; // front left, front right, rear left, rear right

    // The ground's top is at y 0. The body starts at y 1 with the chassis underside at 0.75, so
    // the car has to drop before its springs carry it, and tests let it settle before driving. The
    // centre of mass is set 0.2 below the body's origin.
    Car() {
        ColliderDesc ground;
        ground.shape = ColliderShape::box(glm::vec3(400, 1, 400));
        ground.pose.position = glm::vec3(0, -0.5f, 0);
        w.createCollider(ground);
        BodyDesc b;
        b.mass = 1000.f;
        b.pose.position = glm::vec3(0, 1.0f, 0);
        b.centerOfMass = glm::vec3(0, -0.2f, 0);
        body = w.createBody(b);
        ColliderDesc chassis;
        chassis.shape = ColliderShape::box(glm::vec3(1.8f, 0.5f, 4.f));
        chassis.body = body;
        w.createCollider(chassis);
        // Negative x is left and positive z is front. The tests rely on this order: they steer
        // wheels 0 and 1 and drive wheels 2 and 3.
        const glm::vec3 at[4] = {{-0.9f, -0.1f, 1.4f}, {0.9f, -0.1f, 1.4f}, {-0.9f, -0.1f, -1.4f}, {0.9f, -0.1f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            WheelDesc d;
            d.position = at[i];
            d.radius = 0.4f;
            d.suspensionDistance = 0.3f;
            wheels[i] = w.createWheel(body, d);
        }
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) w.step(kDt);
    }
    // Projects the velocity on the body's own +Z, so reversing gives a negative value and sideways
    // sliding does not count. The body must still exist, because its pose is read without a check.
    float forwardSpeed() { return glm::dot(w.velocity(body), w.bodyPose(body)->rotation * glm::vec3(0, 0, 1)); }
    // Torque goes to the rear wheels alone and stays set over later steps until it is changed.
    void drive(float torque) {
        w.setMotorTorque(wheels[2], torque);
        w.setMotorTorque(wheels[3], torque);
    }
};

TEST(Vehicle, SettlesOnItsWheels) {
    Car car;
    car.run(100);
    for (WheelId wheel : car.wheels) {
        EXPECT_TRUE(car.w.isGrounded(wheel));
        Pose p = *car.w.wheelWorldPose(wheel);
        EXPECT_NEAR(p.position.y, 0.4f, 0.02f); // wheel centre one radius above the ground
    }
    float y = car.w.bodyPose(car.body)->position.y;
    // At y 0.6 the chassis underside would be at 0.35, so the ground cannot be what holds the car
    // up.
    EXPECT_GT(y, 0.6f); // held up by the springs, chassis clear of the ground
    car.run(50);
    EXPECT_NEAR(car.w.bodyPose(car.body)->position.y, y, 5e-3f); // at rest on its springs
}

TEST(Vehicle, AcceleratesThenBrakesToAStop) {
    Car car;
    car.run(50);
    car.drive(800.f);
    car.run(150);
    float speed = car.forwardSpeed();
    EXPECT_GT(speed, 3.f);
    EXPECT_GT(car.w.rpm(car.wheels[0]), 0.f);
    // Speed over radius gives radians per second, and 60 / 2π turns that into rpm: 3 units per
    // second on a 0.4 wheel is 7.5 rad/s, about 72 rpm. Wheel 0 has no motor torque, so its spin
    // comes from rolling along the ground.
    EXPECT_NEAR(car.w.rpm(car.wheels[0]), speed / 0.4f * 60.f / (2.f * 3.14159265f), 5.f);
    EXPECT_NEAR(car.w.bodyPose(car.body)->position.x, 0.f, 0.05f); // straight ahead

    // The motor is cut first, so the stop measures the brakes without the engine pushing against
    // them. The brakes are released again before reversing for the same reason.
    car.drive(0.f);
    for (WheelId wheel : car.wheels) car.w.setBrakeTorque(wheel, 3000.f);
    car.run(250);
    EXPECT_NEAR(car.forwardSpeed(), 0.f, 0.05f);
    EXPECT_NEAR(car.w.rpm(car.wheels[0]), 0.f, 1.f);

    // Reverse torque backs it up.
    for (WheelId wheel : car.wheels) car.w.setBrakeTorque(wheel, 0.f);
    car.drive(-800.f);
    car.run(100);
    EXPECT_LT(car.forwardSpeed(), -1.f);
}

TEST(Vehicle, SteeringTurnsTowardsPositiveX) {
    Car car;
    car.run(50);
    car.w.setSteerAngle(car.wheels[0], 20.f);
    car.w.setSteerAngle(car.wheels[1], 20.f);
    car.drive(600.f);
    car.run(200);
    Pose p = *car.w.bodyPose(car.body);
    glm::vec3 heading = p.rotation * glm::vec3(0, 0, 1);
    EXPECT_GT(p.position.x, 1.f);
    EXPECT_GT(heading.x, 0.3f);
    // A value of 0.98 still allows a lean of about 11 degrees in the turn.
    EXPECT_NEAR(glm::dot(p.rotation * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), 1.f, 0.02f); // still upright
    // The wheel pose carries the steering: its axle is turned 20 degrees from the body's.
    glm::vec3 axle = car.w.wheelWorldPose(car.wheels[0])->rotation * glm::vec3(1, 0, 0);
    glm::vec3 bodyRight = p.rotation * glm::vec3(1, 0, 0);
    // Rounding can push the dot product slightly past 1, where acos returns NaN, so it is clamped
    // first. The angle has no sign, and the direction of the turn is covered by the position and
    // heading checks.
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(axle, bodyRight), -1.f, 1.f))), 20.f, 1.f);
    EXPECT_GT(car.w.rpm(car.wheels[2]), 0.f);
}

TEST(Vehicle, RemovedWheelAndBodyLeaveNothingBehind) {
    Car car;
    car.run(10);
    EXPECT_TRUE(car.w.removeWheel(car.wheels[0]));
    EXPECT_FALSE(car.w.contains(car.wheels[0]));
    EXPECT_FALSE(car.w.setMotorTorque(car.wheels[0], 1.f));
    car.run(10);
    car.w.removeBody(car.body);
    // Removing the body takes its remaining wheels with it, so their ids go stale without separate
    // calls.
    EXPECT_FALSE(car.w.contains(car.wheels[1]));
    // Stepping on after the removals would expose a wheel that still referred to the body that is
    // gone.
    car.run(10);
}

} // namespace
