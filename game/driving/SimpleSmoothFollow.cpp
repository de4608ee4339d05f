/*
 * Hands this component's follow settings to chaseVehicle in the late frame step, with a height
 * bias of 0. target is copied from tempObj after the call, so both name the same object when the
 * step ends.
 */
#include "game/driving/SimpleSmoothFollow.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/driving/ChaseCamera.h"

namespace game {

void SimpleSmoothFollow::onLateFrame() {
    ChaseSettings s;
    s.distance = distance;
    s.height = height;
    s.heightDamping = heightDamping;
    s.rotationDamping = rotationDamping;
    s.heightBias = 0.0f;
    chaseVehicle(transform(), s, tempObj);
    target = tempObj;
}

void SimpleSmoothFollow::fields(engine::FieldVisitor& v) {
    FIELD(v, target);
    FIELD(v, distance);
    FIELD(v, height);
    FIELD(v, heightDamping);
    FIELD(v, rotationDamping);
    FIELD(v, tempObj);
}

void SimpleSmoothFollow::methods(engine::MethodTable<SimpleSmoothFollow>&) {}

} // namespace game
