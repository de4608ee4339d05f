/*
 * Checks the truck's drive script, a component that holds the centre of mass, and the unloading
 * animation. A helper builds a truck whose wheel colliders and visible wheels share one index, and
 * that index decides whether a wheel steers, drives or brakes. The tests set inputs such as
 * throttle, engine switch and steering on the script, advance the world a frame and read back the
 * torques and angles it wrote to the colliders. Some results arrive a frame late, so the number of
 * frames between a change and its check matters.
 */
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameTypes.h"
#include "game/core/StoredKeys.h"
#include "game/driving/GarbageTruckAnimation.h"
#include "game/driving/SetCenterOFMass.h"
#include "game/driving/SimpleDriveScript.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::StoredSettings;
using engine::WheelCollider;
using game::SimpleDriveScript;

/// A floating truck (no gravity) with `wheelCount` wheel colliders and as many visible wheels.
struct Truck {
    SceneObject* object = nullptr;
    engine::RigidBody* body = nullptr;
    SimpleDriveScript* drive = nullptr;
    SceneObject* tailLights = nullptr;
    std::vector<WheelCollider*> wheels;

    // Wires the script completely before the first frame runs. By index, wheels 0 and 1 steer, 4,
    // 5, 8 and 9 can drive, and 0 to 3, 6 and 7 brake. Without gravity the truck hangs at its
    // height, so the tests look at the values written to the colliders, not at motion.
    Truck(testing_support::TestWorld& w, int wheelCount = 10) {
        object = w.object("Truck");
        object->transform().setPosition(glm::vec3(0, 5, 0));
        body = object->addComponent<engine::RigidBody>();
        body->mass = 10000.0f;
        body->useGravity = false;
        tailLights = w.object("TailLights", object);
        drive = object->addComponent<SimpleDriveScript>();
        drive->tailLights = tailLights;
        for (int i = 0; i < wheelCount; ++i) {
            SceneObject* holder = w.object("Wheel" + std::to_string(i), object);
            wheels.push_back(holder->addComponent<WheelCollider>());
            // Both lists take the same index in the same pass, so entry i of one belongs to entry
            // i of the other.
            drive->wheels.push_back(holder);
            drive->visibleWheels.push_back(w.object("Mesh" + std::to_string(i), object));
        }
    }
    float motor(int i) const { return wheels[static_cast<std::size_t>(i)]->motorTorque; }
    float brakeOf(int i) const { return wheels[static_cast<std::size_t>(i)]->brakeTorque; }
};

class TruckTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::registerGameTypes();
        StoredSettings::deleteAll();
    }
    testing_support::TestWorld w;
};

TEST_F(TruckTest, DrivenWheelsFollowThrottleEngineSwitchAndSelectedTruck) {
    struct Case {
        float accelerator, engineStart;
        int truck;
        float front, rear;
    };
    // Torque is 30 at full throttle, scaled by the throttle and switched by engineStart: -0.5
    // gives -15, and an engine at 0 gives 0. With truck 2 selected the pair 8 and 9 gets nothing;
    // trucks 1 and 3 drive both pairs.
    const Case cases[] = {
        {1, 1, 2, 30, 0}, {1, 0, 2, 0, 0}, {1, 1, 3, 30, 30}, {1, 1, 1, 30, 30}, {-0.5f, 1, 3, -15, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("truck " + std::to_string(c.truck) + " throttle " + std::to_string(c.accelerator));
        // Stored before the truck is built, so the script finds the choice whenever it reads it.
        StoredSettings::setInt(game::keys::Truck, c.truck);
        Truck t(w);
        t.drive->accelerator = c.accelerator;
        t.drive->engineStart = c.engineStart;
        w.frame();
        EXPECT_FLOAT_EQ(t.drive->power, c.front);
        for (int i : {4, 5}) EXPECT_FLOAT_EQ(t.motor(i), c.front);
        for (int i : {8, 9}) EXPECT_FLOAT_EQ(t.motor(i), c.rear);
        for (int i : {0, 1, 2, 3, 6, 7}) EXPECT_FLOAT_EQ(t.motor(i), 0);
        // Removed before the next case, so only one truck is in the world at a time.
        engine::SceneObject::destroy(t.object);
    }
}

TEST_F(TruckTest, BrakingSharesTorqueByAxleAndMovesTheCentreOfMassAFrameLater) {
    StoredSettings::setInt(game::keys::Truck, 3);
    Truck t(w);
    t.drive->centerOfMass_ = glm::vec3(0, -1, 0);
    t.drive->centerOfMass_brake = glm::vec3(0, -1, 2);
    t.drive->accelerator = 1;
    t.drive->engineStart = 1;
    w.frame();
    EXPECT_EQ(t.body->centerOfMass, glm::vec3(0, -1, 0));

    // The tail lights and the brake value change inside the call; the wheel torques follow in the
    // next frame.
    t.drive->applyBreak();
    EXPECT_TRUE(t.tailLights->activeSelf());
    EXPECT_FLOAT_EQ(t.drive->brake, 500);
    w.frame();
    // Wheels 0 and 1 get half of the 500, the other braked wheels get all of it. The driven wheels
    // lose their torque although the accelerator is still at 1.
    for (int i : {0, 1}) EXPECT_FLOAT_EQ(t.brakeOf(i), 250);
    for (int i : {2, 3, 6, 7}) EXPECT_FLOAT_EQ(t.brakeOf(i), 500);
    for (int i : {4, 5, 8, 9}) EXPECT_FLOAT_EQ(t.motor(i), 0);
    EXPECT_EQ(t.body->centerOfMass, glm::vec3(0, -1, 0)) << "the braking centre of mass lands a frame later";
    w.frame();
    EXPECT_EQ(t.body->centerOfMass, glm::vec3(0, -1, 2));

    t.drive->releaseBreak();
    EXPECT_FALSE(t.tailLights->activeSelf());
    // Release follows the same pattern: torques change in this frame, while the centre of mass
    // stays at its braking point for one more.
    w.frame();
    for (int i : {0, 1, 2, 3, 6, 7}) EXPECT_FLOAT_EQ(t.brakeOf(i), 0);
    EXPECT_FLOAT_EQ(t.motor(4), 30);
    EXPECT_EQ(t.body->centerOfMass, glm::vec3(0, -1, 2));
    w.frame();
    EXPECT_EQ(t.body->centerOfMass, glm::vec3(0, -1, 0));
}

TEST_F(TruckTest, StraightGroundHoldsTheFrontWheelsStraight) {
    for (const std::string ground : {"Object002", "Road"}) {
        SCOPED_TRACE(ground);
        SceneObject* g = w.object(ground);
        // The box lies at the origin with its top at 0.5, well below the truck at height 5, so the
        // script must look down to learn the name of the ground.
        g->addComponent<engine::BoxCollider>()->size = glm::vec3(50, 1, 50);
        Truck t(w);
        t.drive->steer = 20;
        w.frame();
        const float expected = ground == "Object002" ? 0.0f : 20.0f;
        // On "Object002" the steer input itself is set back to 0, not just the wheel angles. On
        // other ground the 20 degrees pass through to wheels 0 and 1.
        EXPECT_FLOAT_EQ(t.drive->steer, expected);
        EXPECT_FLOAT_EQ(t.wheels[0]->steerAngle, expected);
        EXPECT_FLOAT_EQ(t.wheels[1]->steerAngle, expected);
        EXPECT_FLOAT_EQ(t.wheels[2]->steerAngle, 0);
        engine::SceneObject::destroy(t.object);
        // The old ground must go as well, or the next round would have two boxes in the same place
        // under its truck.
        engine::SceneObject::destroy(g);
    }
}

TEST_F(TruckTest, VisibleWheelsRollWithTheirCollidersOnTheGround) {
    SceneObject* g = w.object("Road");
    // A box one unit high centred at -0.5 puts the road surface at y = 0.
    g->transform().setPosition(glm::vec3(0, -0.5f, 0));
    g->addComponent<engine::BoxCollider>()->size = glm::vec3(400, 1, 400);
    Truck t(w);
    t.object->transform().setPosition(glm::vec3(0, 1.2f, 0));
    t.body->mass = 2000;
    t.body->useGravity = true;
    t.body->centerOfMass = glm::vec3(0, -0.3f, 0);
    w.object("Chassis", t.object)->addComponent<engine::BoxCollider>()->size = glm::vec3(2, 0.5f, 7);
    // Sets out five rows of two: even wheels at x = -1, odd ones at +1, each row 1.5 further back.
    // Wheel 5 is in row 2 and lands at x = 1, z = 0.
    for (int i = 0; i < 10; ++i)
        t.drive->wheels[static_cast<std::size_t>(i)]->transform().setLocalPosition(
            glm::vec3(i % 2 ? 1.0f : -1.0f, -0.2f, 3.0f - 1.5f * static_cast<float>(i / 2)));
    // The script writes this value to the body while it runs, so setting it on the body alone
    // would not last.
    t.drive->centerOfMass_ = glm::vec3(0, -0.3f, 0);
    t.drive->enginePower = 800;
    t.drive->engineStart = 1;
    t.drive->accelerator = 1;
    w.seconds(2);
    EXPECT_GT(t.object->transform().position().z, 0.5f);
    EXPECT_GT(t.drive->busSpeed, 10.0f);
    // Despite its name busSpeed is the turning rate of wheel 1 in revolutions per minute, not a
    // road speed.
    EXPECT_FLOAT_EQ(t.drive->busSpeed, t.wheels[1]->rpm());
    // Each mesh turns about its own x-axis only.
    const glm::quat spin = t.drive->visibleWheels[4]->transform().localRotation();
    // w is the cosine of half the angle, so a value below 0.9999 means the mesh has turned by more
    // than about 1.6 degrees. With y and z at 0 the turn is purely about x.
    EXPECT_LT(std::abs(spin.w), 0.9999f);
    EXPECT_NEAR(spin.y, 0, 1e-5);
    EXPECT_NEAR(spin.z, 0, 1e-5);
}

TEST_F(TruckTest, ATruckWithFewerWheelsStillDrivesTheOnesItHas) {
    Truck t(w, 6);
    t.drive->accelerator = 1;
    t.drive->engineStart = 1;
    w.frame(3);
    EXPECT_FLOAT_EQ(t.motor(4), 30);
    EXPECT_FLOAT_EQ(t.motor(5), 30);
    // Indices 6 to 9 do not exist here, and the script has to pass over them without logging an
    // error in any of the three frames.
    EXPECT_EQ(w.log.count("out of range") + w.log.count("missing"), 0u);
    // Asking for a wheel the truck lacks fails that call only.
    EXPECT_THROW(t.drive->GetCollider(8), engine::IndexOutOfRange);
}

TEST_F(TruckTest, SetCenterOFMassHoldsItsPointEveryFrame) {
    SceneObject* o = w.object("Body");
    auto* body = o->addComponent<engine::RigidBody>();
    body->useGravity = false;
    o->addComponent<game::SetCenterOFMass>()->com = glm::vec3(0, -0.5f, 1);
    w.frame();
    EXPECT_EQ(body->centerOfMass, glm::vec3(0, -0.5f, 1));
    // Overwrites the value from outside; the component must put its own point back in the next
    // frame.
    body->centerOfMass = glm::vec3(0);
    w.frame();
    EXPECT_EQ(body->centerOfMass, glm::vec3(0, -0.5f, 1));
}

float pitch(SceneObject* o) { return o->transform().eulerAngles().x; }

TEST_F(TruckTest, UnloadingRunsLifterShutterThenBodyOnce) {
    SceneObject* lifter = w.object("Lifter");
    SceneObject* shutter = w.object("Shutter");
    SceneObject* body = w.object("Body");
    // The lifter starts at its end position. The shutter starts right at its limit, and the body
    // has 30 degrees to go, from 330 down to 300.
    lifter->transform().setEulerAngles(glm::vec3(0, 0, 0));
    shutter->transform().setEulerAngles(glm::vec3(300, 0, 0));
    body->transform().setEulerAngles(glm::vec3(330, 0, 0));
    auto* a = w.object("Truck")->addComponent<game::GarbageTruckAnimation>();
    a->lifter = lifter;
    a->shutter = shutter;
    a->body = body;
    a->lifterAngle = a->shutterAngle = a->truckBodyAngle = 30;

    // Nothing has asked for unloading, so the sequence starts by itself. One phase ends per frame
    // at the earliest: the lifter here, the shutter in the next frame, and the body only after
    // both.
    w.frame();
    // A lifter already down ends its phase at once without moving.
    EXPECT_TRUE(a->lifterStandLowered);
    EXPECT_FALSE(a->lowerLifterStand);
    EXPECT_FLOAT_EQ(pitch(lifter), 0);
    EXPECT_FALSE(a->shutterLowered);
    w.frame();
    EXPECT_TRUE(a->shutterLowered);
    EXPECT_NEAR(pitch(shutter), 300, 1e-3);
    EXPECT_FALSE(a->truckBodyLowered);

    // At 30 degrees per second the rotation's own x component would cancel the step near 300 degrees;
    // the body still reaches its limit.
    w.seconds(3);
    EXPECT_TRUE(a->truckBodyLowered);
    const float settled = pitch(body);
    EXPECT_LE(settled, 300.0f);
    // The body stops on the first step that reaches or passes 300, so it may overshoot a little
    // but by less than 2 degrees.
    EXPECT_GT(settled, 298.0f);
    w.frame(10);
    EXPECT_FLOAT_EQ(pitch(body), settled);

    // Asking again repeats a phase, which ends at once when the part is past its limit.
    a->lowerTrashCanStand();
    // lowerLifterStand is the request and lifterStandLowered the result; the frame clears the
    // request without moving the lifter.
    w.frame();
    EXPECT_FALSE(a->lowerLifterStand);
    EXPECT_FLOAT_EQ(pitch(lifter), 0);
}

} // namespace
