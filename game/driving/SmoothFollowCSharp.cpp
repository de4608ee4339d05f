/*
 * Fills a ChaseSettings from its own fields each late frame and lets chaseVehicle work on this
 * transform, with a height bias of 0.05. Copying tempObj to target comes last, so target reflects
 * tempObj as the call leaves it.
 */
#include "game/driving/SmoothFollowCSharp.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/driving/ChaseCamera.h"

namespace game {

void SmoothFollowCSharp::onLateFrame() {
    ChaseSettings s;
    s.distance = distance;
    s.height = height;
    s.heightDamping = heightDamping;
    s.rotationDamping = rotationDamping;
    s.heightBias = 0.05f;
    chaseVehicle(transform(), s, tempObj);
    target = tempObj;
}

void SmoothFollowCSharp::fields(engine::FieldVisitor& v) {
    FIELD(v, target);
    FIELD(v, distance);
    FIELD(v, height);
    FIELD(v, heightDamping);
    FIELD(v, rotationDamping);
    FIELD(v, tempObj);
}

void SmoothFollowCSharp::methods(engine::MethodTable<SmoothFollowCSharp>&) {}

} // namespace game
