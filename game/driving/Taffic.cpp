/*
 * Each frame the object advances along its own forward axis, and while `turn` is set its rotation
 * is also blended toward that of `tempobj`. The trigger callbacks hand the other object's tag to
 * enterZone and exitZone, which set and clear `turn`, so on leaving a zone the heading stays
 * wherever the blend had got to.
 */
#include "game/driving/Taffic.h"

#include "engine/physics/Collider.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace game {

void Taffic::onReady() { tempobj->transform().setEulerAngles(glm::vec3(0, 90, 0)); }

void Taffic::onFrame() {
    engine::Transform& t = transform();
    const float dt = engine::Time::frameTime();
    t.setPosition(t.position() + t.forward() * (speed * dt));
    if (turn) {
        // Linear blend of the rotations (normalised), three times the frame time per frame.
        const float f = std::clamp(dt * 3.0f, 0.0f, 1.0f);
        glm::quat to = tempobj->transform().rotation();
        const glm::quat from = t.rotation();
        // A quaternion and its negative are the same rotation; flipping the sign makes the blend
        // take the shorter way round.
        if (glm::dot(from, to) < 0) to = -to;
        t.setRotation(glm::normalize(glm::lerp(from, to, f)));
    }
}

void Taffic::enterZone(const std::string& tag) {
    if (tag == "signal") turn = true;
}

void Taffic::onTriggerBegin(engine::Collider& other) { enterZone(other.sceneObject().tag); }
void Taffic::onTriggerEnd(engine::Collider& other) { exitZone(other.sceneObject().tag); }

void Taffic::exitZone(const std::string& tag) {
    if (tag == "signal") turn = false;
}

void Taffic::fields(engine::FieldVisitor& v) {
    FIELD(v, speed);
    FIELD(v, turn);
    FIELD(v, tempobj);
}

void Taffic::methods(engine::MethodTable<Taffic>& t) {
    METHOD(t, enterZone);
    METHOD(t, exitZone);
}

} // namespace game
