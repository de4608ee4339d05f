#include "game/driving/WayPointsCSharp.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace game {

namespace {
/// Length of each probe ray in units, their height above the car's origin and sideways spacing.
constexpr float kProbeLength = 5.0f;
constexpr float kProbeHeight = 0.5f;
constexpr float kProbeSpacing = 0.6f;
} // namespace

void WayPointsCSharp::onFrame() {
    applyProbe(castProbes());
    if (functionState == 0) Accell();
    if (functionState == 1) Slow();
    if (WPindexPointer >= 0 && WPindexPointer < static_cast<int>(waypoints.size()))
        waypoint = waypoints[static_cast<std::size_t>(WPindexPointer)];
}

std::vector<std::string> WayPointsCSharp::castProbes() {
    // The rays start at the car raised by kProbeHeight, shifted along world x by -kProbeSpacing, 0 and
    // +kProbeSpacing, and run kProbeLength along the car's forward axis. Each ray reports the nearest
    // object that is not part of this car: a ray starting inside the car's own collider would otherwise
    // always see the car itself, and the road would never read as clear again.
    std::vector<std::string> tags;
    const engine::Transform& self = transform();
    const glm::vec3 forward = self.forward();
    for (float dx : {-kProbeSpacing, 0.0f, kProbeSpacing}) {
        const glm::vec3 origin = self.position() + glm::vec3(dx, kProbeHeight, 0.0f);
        for (const engine::RaycastHit& hit : engine::Physics::raycastAll(origin, forward, kProbeLength)) {
            engine::SceneObject* object = hit.object.get();
            if (!object || object->transform().isChildOf(sceneObject().transform())) continue;
            tags.push_back(object->tag);
            break;
        }
    }
    return tags;
}

void WayPointsCSharp::onTriggerBegin(engine::Collider& other) { enterZone(other.sceneObject().tag); }

void WayPointsCSharp::applyProbe(const std::vector<std::string>& hitTags) {
    if (hitTags.empty()) {
        functionState = 0;
        return;
    }
    for (const std::string& tag : hitTags)
        if (tag == "Hardle" || tag == "Truck") functionState = 1;
}

void WayPointsCSharp::enterZone(const std::string& tag) {
    if (tag != "signal") return;
    functionState = 1;
    ++WPindexPointer;
    if (WPindexPointer >= static_cast<int>(waypoints.size())) WPindexPointer = 0;
}

void WayPointsCSharp::loadTargets() {
    engine::SceneObject& parent = *targetPoints;
    for (std::size_t i = 0; i < waypoints.size(); ++i)
        waypoints[i] = static_cast<int>(i) < parent.childCount() ? engine::Ref<engine::SceneObject>(parent.child(static_cast<int>(i)))
                                                                : engine::Ref<engine::SceneObject>();
}

void WayPointsCSharp::Accell() {
    engine::Transform& t = transform();
    const float dt = engine::Time::frameTime();
    if (engine::SceneObject* target = waypoint.get(); target && smoothRotation) {
        glm::vec3 dir = target->transform().position() - t.position();
        if (glm::dot(dir, dir) > 1e-12f) {
            glm::vec3 up(0, 1, 0);
            dir = glm::normalize(dir);
            if (std::abs(dir.y) > 0.9999f) up = glm::vec3(0, 0, 1);
            t.setRotation(glm::slerp(t.rotation(), glm::quatLookAtLH(dir, up), std::min(dt * rotationDamping, 1.0f)));
        }
    }
    currentSpeed += accel * accel;
    t.setPosition(t.position() + t.forward() * (dt * currentSpeed));
    if (currentSpeed >= speedLimit) currentSpeed = speedLimit;
}

void WayPointsCSharp::Slow() {
    Stop();
    if (currentSpeed == 0.0f) functionState = 0;
}

void WayPointsCSharp::Stop() {
    engine::Transform& t = transform();
    currentSpeed *= inertia;
    t.setPosition(t.position() + t.forward() * (engine::Time::frameTime() * currentSpeed));
    if (currentSpeed <= minSpeed) currentSpeed = 0.0f;
}

void WayPointsCSharp::fields(engine::FieldVisitor& v) {
    FIELD(v, accel);
    FIELD(v, inertia);
    FIELD(v, speedLimit);
    FIELD(v, minSpeed);
    FIELD(v, rotationDamping);
    FIELD(v, smoothRotation);
    FIELD(v, targetPoints);
    FIELD(v, waypoints);
    FIELD(v, currentSpeed);
    FIELD(v, functionState);
    FIELD(v, waypoint);
    FIELD(v, WPindexPointer);
}

void WayPointsCSharp::methods(engine::MethodTable<WayPointsCSharp>& t) {
    METHOD(t, loadTargets);
    METHOD(t, Accell);
    METHOD(t, Slow);
    METHOD(t, Stop);
    METHOD(t, enterZone);
}

} // namespace game
