/*
 * Destroys the whole object, not just this component, on its first contact, without checking what
 * was hit.
 */
#include "game/weapons/Bullet.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

namespace game {

void Bullet::onContactBegin(const engine::Contact& /*contact*/) { engine::SceneObject::destroy(&sceneObject()); }

void Bullet::fields(engine::FieldVisitor& v) {
    FIELD(v, speed);
    FIELD(v, destroyInSeconds);
    FIELD(v, bulletPower);
}

} // namespace game
