/*
 * Sways the main camera by adding a sine of game time, scaled per axis, to its current local x and
 * y angles each frame; z is kept.
 */
#include "game/weapons/Scope.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace game {

void Scope::onReady() { camera = engine::Camera::main(); }

void Scope::onFrame() {
    const double t = engine::Time::gameTime();
    // The sine never exceeds 1, so a divider of 1/4800 adds at most about 0.0002 degrees per
    // frame.
    idleX = static_cast<float>(std::sin(t * swayDelayX)) * xDivider;
    idleY = static_cast<float>(std::sin(t * swayDelayY)) * yDivider;
    engine::Transform& view = camera->transform();
    const glm::vec3 e = view.localEulerAngles();
    view.setLocalEulerAngles({e.x + idleX, e.y + idleY, e.z});
}

void Scope::fields(engine::FieldVisitor& v) {
    FIELD(v, camera);
    FIELD(v, idleX);
    FIELD(v, idleY);
    FIELD(v, swayDelayX);
    FIELD(v, swayDelayY);
    FIELD(v, xDivider);
    FIELD(v, yDivider);
}

} // namespace game
