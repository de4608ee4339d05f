/*
 * Moves a camera one damped step behind the tagged vehicle. Heading and height are blended from
 * the camera's present pose, so the transform itself carries the state between frames.
 */
#include "game/driving/ChaseCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace game {

float lerpAngleDegrees(float from, float to, float t) {
    // From 350 to 10, fmod gives -340, then adding 360 gives 20; half way is 360, as the result is
    // not wrapped.
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * t;
}

void chaseVehicle(engine::Transform& camera, const ChaseSettings& s, engine::Ref<engine::SceneObject>& found) {
    engine::SceneObject* vehicle = engine::SceneObject::findWithTag("Truck");
    // Stored before the null check, so a vanished vehicle also clears the caller's reference.
    found = vehicle;
    if (!vehicle) return;
    const engine::Transform& target = vehicle->transform();
    const float dt = engine::Time::frameTime();

    const float wantedHeading = target.eulerAngles().y;
    const float wantedHeight = target.position().y + s.height;
    const float currentHeading = camera.eulerAngles().y;
    const float currentHeight = camera.position().y + s.heightBias;

    // The clamp stops a long frame overshooting: damping 3 over 0.5 s gives 1.5, cut to 1.
    const float heading = lerpAngleDegrees(currentHeading, wantedHeading, std::clamp(s.rotationDamping * dt, 0.0f, 1.0f));
    const float height = std::lerp(currentHeight, wantedHeight, std::clamp(s.heightDamping * dt, 0.0f, 1.0f));

    const glm::vec3 back = engine::eulerToQuat(glm::vec3(0.0f, heading, 0.0f)) * glm::vec3(0, 0, 1);
    glm::vec3 p = target.position() - back * s.distance;
    p.y = height;
    camera.setPosition(p);
    camera.lookAt(target.position());
}

} // namespace game
