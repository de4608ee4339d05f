/*
 * Turns two zone tags into the `shootingNotAllowed` flag of the Enemy on the same object; other
 * tags are ignored.
 */
#include "game/enemies/Aeroplane.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/core/LogOnce.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyLinks.h"

namespace game {

void Aeroplane::onTriggerBegin(engine::Collider& other) {
    const std::string& zone = other.sceneObject().tag;
    const bool start = zone == "PlaneStartFiring";
    if (!start && zone != "PlaneStopFiring") return;
    Enemy* enemy = sceneObject().getComponent<Enemy>();
    if (!enemy) {
        logOnce("Aeroplane: " + sceneObject().path() + " has no Enemy");
        return;
    }
    enemy->shootingNotAllowed = !start;
    // Setting the flag does not end a running loop, because Enemy::onFrame then returns before its
    // range test, so the loop is stopped here.
    if (!start) enemy->stopShooting();
}

void Aeroplane::fields(engine::FieldVisitor& /*v*/) {}

} // namespace game
