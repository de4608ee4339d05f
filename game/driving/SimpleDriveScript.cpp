/*
 * Drives the truck by copying a few control values to its wheel colliders each frame. The fields
 * accelerator, steer, brake and engineStart are the inputs; applyBreak and releaseBreak only
 * change brake, and the next onFrame turns it into torques. onReady must come first, since it
 * fetches the rigid body and adds the sound player that the other methods use.
 */
#include "game/driving/SimpleDriveScript.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/StoredKeys.h"

namespace game {

namespace {
/// Longest reach of the ground probe, world units.
constexpr float kGroundProbeLength = 20.0f;
/// Ground under the truck on which the front wheels are held straight.
constexpr const char* kStraightGround = "Object002";
/// Selected trucks ("Truck" setting) with a second driven axle on wheels 8 and 9.
bool hasSecondDrivenAxle(int truck) { return truck == 1 || truck == 3; }
} // namespace

void SimpleDriveScript::onReady() {
    CenterOfMass_ = centerOfMass_;
    rigidBody_ = sceneObject().getComponent<engine::RigidBody>();
    audio_ = sceneObject().addComponent<engine::AudioSource>();
}

// Gives null for an index outside the list, an empty slot or a holder without a collider. Callers
// test for null, which lets the fixed wheel numbers in onFrame serve trucks with fewer wheels.
engine::WheelCollider* SimpleDriveScript::wheelAt(int n) const {
    if (n < 0 || n >= static_cast<int>(wheels.size())) return nullptr;
    engine::SceneObject* o = wheels[static_cast<std::size_t>(n)].get();
    return o ? o->getComponent<engine::WheelCollider>() : nullptr;
}

void SimpleDriveScript::onFrame() {
    rigidBody_->centerOfMass = CenterOfMass_;

    engine::Transform& t = transform();
    // Probes along the truck's own down axis, so the ray tilts with it. This has to precede the
    // steer angle assignment below for the straightening to act in the same frame. It overwrites
    // steer itself, so the wheels stay straight until steer is set again.
    if (engine::Physics::raycast(t.position(), -t.up(), kGroundProbeLength, hit) && hit.object.exists() &&
        hit.object->name == kStraightGround)
        steer = 0.0f;

    // Half throttle with enginePower 30 and the engine on gives 0.5 * 30 * 1 = 15; with
    // engineStart at 0 the result is 0 whatever the throttle.
    power = accelerator * enginePower * engineStart;
    for (int i : {0, 1})
        if (auto* w = wheelAt(i)) w->steerAngle = steer;

    auto setBrake = [this](std::initializer_list<int> ids, float torque) {
        for (int i : ids)
            if (auto* w = wheelAt(i)) w->brakeTorque = torque;
    };
    auto setMotor = [this](std::initializer_list<int> ids, float torque) {
        for (int i : ids)
            if (auto* w = wheelAt(i)) w->motorTorque = torque;
    };
    // Braking and driving exclude each other. With brake at 100, the front wheels get 50 each,
    // wheels 2, 3, 6 and 7 get 100 each, and the driven wheels lose their motor torque.
    if (brake > 0.0f) {
        CenterOfMass_ = centerOfMass_brake;
        setBrake({0, 1}, brake * 0.5f);
        setBrake({2, 3, 6, 7}, brake);
        setMotor({4, 5, 8, 9}, 0.0f);
    } else {
        CenterOfMass_ = centerOfMass_;
        // Brake torque has to be cleared explicitly, as the colliders would otherwise keep the
        // value from the last braking frame.
        setBrake({0, 1, 2, 3, 6, 7}, 0.0f);
        setMotor({4, 5}, power);
        if (hasSecondDrivenAxle(engine::StoredSettings::getInt(keys::Truck))) setMotor({8, 9}, power);
    }

    if (auto* w = wheelAt(1)) busSpeed = w->rpm();

    // rpm x 6 is degrees per second.
    const float dt = engine::Time::frameTime();
    // Stops at the shorter of the two lists and skips a pair that lacks its collider or its mesh.
    // At 60 rpm and a 0.02 s frame a wheel turns 60 * 6 * 0.02 = 7.2 degrees.
    for (std::size_t i = 0; i < wheels.size() && i < visibleWheels.size(); ++i) {
        auto* w = wheelAt(static_cast<int>(i));
        engine::SceneObject* shown = visibleWheels[i].get();
        if (!w || !shown) continue;
        shown->transform().rotate(glm::vec3(1, 0, 0), w->rpm() * 6.0f * dt);
    }
}

// Scales the torque with the mass: 2000 kg at 0.05 gives 100. The value holds until releaseBreak
// sets it back to 0.
void SimpleDriveScript::applyBreak() {
    brake = rigidBody_->mass * brakeValue;
    tailLights->setActive(true);
}

void SimpleDriveScript::releaseBreak() {
    brake = 0.0f;
    tailLights->setActive(false);
}

void SimpleDriveScript::playLifterSound() {
    audio_->clip = engine::Resources::load<engine::AudioClipAsset>("Sounds/Hydraulic Lift Up");
    audio_->play();
}

// Both stop methods act on the one shared player, so either ends whichever clip is playing.
void SimpleDriveScript::stopLifterSound() { audio_->stop(); }
void SimpleDriveScript::stopReverseSound() { audio_->stop(); }

void SimpleDriveScript::playReverseSound() {
    audio_->setEnabled(true);
    audio_->clip = engine::Resources::load<engine::AudioClipAsset>("Sounds/Truck Reversing Sound Effect");
    audio_->play();
}

void SimpleDriveScript::playGarbageSound() {
    audio_->clip = engine::Resources::load<engine::AudioClipAsset>("Sounds/garbageSound");
    audio_->play();
}

void SimpleDriveScript::loadNextLevel() { engine::SceneManager::load("Game Over"); }

engine::Ref<engine::WheelCollider> SimpleDriveScript::GetCollider(int n) {
    return engine::at(wheels, n)->getComponent<engine::WheelCollider>();
}

engine::Ref<engine::SceneObject> SimpleDriveScript::getWheel(int n) { return engine::at(wheels, n); }

engine::Ref<engine::SceneObject> SimpleDriveScript::getVisibleWheel(int n) { return engine::at(visibleWheels, n); }

void SimpleDriveScript::fields(engine::FieldVisitor& v) {
    FIELD(v, wheels);
    FIELD(v, visibleWheels);
    FIELD(v, tailLights);
    FIELD(v, enginePower);
    FIELD(v, engineStart);
    FIELD(v, power);
    FIELD(v, brake);
    FIELD(v, brakeValue);
    FIELD(v, steer);
    FIELD(v, busSpeed);
    FIELD(v, accelerator);
    FIELD(v, hit);
    FIELD(v, centerOfMass_);
    FIELD(v, centerOfMass_brake);
    // Registered without the underscore. This is the centre in force, distinct from centerOfMass_
    // above, which is the one used when not braking.
    FIELD_AS(v, "CenterOfMass", CenterOfMass_);
}

void SimpleDriveScript::methods(engine::MethodTable<SimpleDriveScript>& t) {
    METHOD(t, applyBreak);
    METHOD(t, releaseBreak);
    METHOD(t, playLifterSound);
    METHOD(t, stopLifterSound);
    METHOD(t, playReverseSound);
    METHOD(t, stopReverseSound);
    METHOD(t, playGarbageSound);
    METHOD(t, loadNextLevel);
    METHOD(t, GetCollider);
    METHOD(t, getWheel);
    METHOD(t, getVisibleWheel);
}

} // namespace game
