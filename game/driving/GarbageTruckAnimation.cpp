#include "game/driving/GarbageTruckAnimation.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

namespace {
// Pitch limits of the three parts, degrees of the world x Euler angle in [0, 360).
constexpr float kLifterDown = 270.0f;
constexpr float kShutterOpenFrom = 100.0f;
constexpr float kShutterOpenTo = 331.0f;
constexpr float kBodyDown = 300.0f;

float pitchOf(const engine::Transform& t) { return t.eulerAngles().x; }

/// Turns the part about its own x-axis by `step` degrees plus the x component of its rotation (the
/// rate the parts were tuned with). The quaternion is read with w >= 0 so q and -q turn alike, and the
/// extra term only ever adds to the step: where it points against the step it could cancel it and
/// leave the part creeping towards its limit forever, so the step then turns the part alone.
void turn(engine::Transform& t, float step) {
    glm::quat q = t.rotation();
    if (q.w < 0.0f) q = -q;
    const float extra = q.x * step < 0.0f ? 0.0f : q.x;
    t.rotate(glm::vec3(1, 0, 0), step + extra);
}
} // namespace

void GarbageTruckAnimation::onReady() {
    lowerLifterStand = true;
    lowerShutter = true;
    lowerTruckBody = true;
}

void GarbageTruckAnimation::onFrame() {
    const float dt = engine::Time::frameTime();
    if (lowerLifterStand) {
        engine::Transform& t = lifter->transform();
        if (pitchOf(t) > kLifterDown) {
            turn(t, -dt * lifterAngle);
        } else {
            lowerLifterStand = false;
            lifterStandLowered = true;
        }
    } else if (lifterStandLowered && lowerShutter) {
        engine::Transform& t = shutter->transform();
        const float p = pitchOf(t);
        if (p < kShutterOpenFrom || p > kShutterOpenTo) {
            turn(t, dt * shutterAngle);
        } else {
            lowerShutter = false;
            shutterLowered = true;
        }
    } else if (lowerTruckBody || shutterLowered) {
        engine::Transform& t = body->transform();
        if (pitchOf(t) > kBodyDown)
            turn(t, -dt * truckBodyAngle);
        else
            truckBodyLowered = true;
    }
}

void GarbageTruckAnimation::lowerTrashCanStand() { lowerLifterStand = true; }
void GarbageTruckAnimation::openShutter() { lowerShutter = true; }
void GarbageTruckAnimation::lowerTrucksBody() { lowerTruckBody = true; }

void GarbageTruckAnimation::fields(engine::FieldVisitor& v) {
    FIELD(v, lifter);
    FIELD(v, shutter);
    FIELD(v, body);
    FIELD(v, lifterAngle);
    FIELD(v, shutterAngle);
    FIELD(v, truckBodyAngle);
    FIELD(v, lowerLifterStand);
    FIELD(v, lifterStandLowered);
    FIELD(v, lowerShutter);
    FIELD(v, shutterLowered);
    FIELD(v, lowerTruckBody);
    FIELD(v, truckBodyLowered);
}

void GarbageTruckAnimation::methods(engine::MethodTable<GarbageTruckAnimation>& t) {
    METHOD(t, lowerTrashCanStand);
    METHOD(t, openShutter);
    METHOD(t, lowerTrucksBody);
}

} // namespace game
