/*
 * An order stores the viewpoint index and replaces a running glide with a routine that moves the
 * object once per frame. The routine writes finishedPos on landing, and onFrame compares the
 * object's position with it to clear the moving flag. The same comparison sets the weapon flags,
 * so at most one of them is true at a time.
 */
#include "game/props/waypoints.h"

#include "engine/core/Errors.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "game/weapons/WeaponsController.h"

#include <algorithm>
#include <array>

namespace game {

engine::Ref<waypoints> waypoints::instance;

namespace {
/// The selection flag of each viewpoint, by index.
constexpr std::array<bool WeaponsController::*, 11> viewpointWeapon = {
    &WeaponsController::atMissile, &WeaponsController::atGuardian, &WeaponsController::atGatling,
    &WeaponsController::atDrone,   &WeaponsController::atFlame,    &WeaponsController::atFlak,
    &WeaponsController::atGrenade, &WeaponsController::atLaser,    &WeaponsController::atRockets,
    &WeaponsController::atLightning, &WeaponsController::atCannon};

/// Below this squared distance (world units squared) the object stands at the viewpoint.
constexpr float arrivedSquared = 1e-10f;
} // namespace

void waypoints::onCreate() { engine::publishInstance(instance, this); }

void waypoints::order(int index) {
    CameraIsMoving = true;
    i = index;
    if (glide_.running()) stopRoutine(glide_);
    glide_ = startRoutine(MultipleLerp(positions, speed));
}

// The list is copied into the routine, but the index i and the viewpoint's position are read anew
// at each step, so a viewpoint that moves during the glide is followed.
engine::Routine waypoints::MultipleLerp(std::vector<engine::Ref<engine::SceneObject>> pos, float glideSpeed) {
    const glm::vec3 start = transform().position();
    float timer = 0.0f;
    while (timer <= 1.0f) {
        timer += engine::Time::frameTime() * glideSpeed;
        const glm::vec3 target = engine::at(pos, i)->transform().position();
        // The last step can carry timer past 1, for example from 0.95 to 1.05; the cap keeps the
        // object from overshooting the target.
        newPos = start + (target - start) * std::min(timer, 1.0f);
        transform().setPosition(newPos);
        co_await engine::waitFrameEnd();
    }
    const glm::vec3 target = engine::at(pos, i)->transform().position();
    // Setting the position and finishedPos to the same value brings the distance tested in onFrame
    // to zero.
    transform().setPosition(target);
    finishedPos = target;
    co_await engine::nextFrame();
}

void waypoints::onFrame() {
    const glm::vec3 d = transform().position() - finishedPos;
    const bool arrived = glm::dot(d, d) < arrivedSquared;
    if (arrived) CameraIsMoving = false;
    WeaponsController* flags = WeaponsController::instance.get();
    if (!flags) return;
    // Every flag in the table is rewritten each frame, so all of them are false while the object
    // is away from finishedPos.
    for (std::size_t n = 0; n < viewpointWeapon.size(); ++n)
        flags->*viewpointWeapon[n] = arrived && static_cast<int>(n) == i;
}

void waypoints::fields(engine::FieldVisitor& v) {
    FIELD(v, i);
    FIELD(v, positions);
    FIELD(v, speed);
    FIELD(v, CameraIsMoving);
    FIELD(v, newPos);
    FIELD(v, finishedPos);
}

void waypoints::methods(engine::MethodTable<waypoints>& t) {
    METHOD(t, changePosition1);
    METHOD(t, changePosition2);
    METHOD(t, changePosition3);
    METHOD(t, changePosition4);
    METHOD(t, changePosition5);
    METHOD(t, changePosition6);
    METHOD(t, changePosition7);
    METHOD(t, changePosition8);
    METHOD(t, changePosition9);
    METHOD(t, changePosition10);
    METHOD(t, changePosition11);
    METHOD_AS(t, "MultipleLerp", MultipleLerpOverPositions);
}

} // namespace game
