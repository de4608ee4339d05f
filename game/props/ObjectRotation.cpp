/*
 * Turns the object each frame by one angle for every enabled axis; at speed 90, a frame of 0.02 s
 * gives 1.8 degrees.
 */
#include "game/props/ObjectRotation.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void ObjectRotation::onFrame() {
    const float degrees = speed * engine::Time::frameTime();
    if (x) transform().rotate(glm::vec3(1, 0, 0), degrees);
    // Turns are applied in sequence, so this one starts from the orientation the x turn left.
    if (y) transform().rotate(glm::vec3(0, 1, 0), degrees);
    if (z) transform().rotate(glm::vec3(0, 0, 1), degrees);
}

void ObjectRotation::fields(engine::FieldVisitor& v) {
    FIELD(v, speed);
    FIELD(v, x);
    FIELD(v, y);
    FIELD(v, z);
}

} // namespace game
