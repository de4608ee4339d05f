/*
 * Works through missileList one entry per order and raises or lowers the rack by an animation
 * bool. Direct orders and the demo share num, so both advance the same salvo.
 */
#include "game/props/Fire_Missile.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/props/Salvo.h"
#include "game/weapons/missile.h"

namespace game {

void Fire_Missile::onReady() {
    anim = sceneObject().getComponent<engine::AnimationController>();
    num = 0;
}

// Entries 0 to 3 can fire; with two missiles in the list, a third call changes nothing.
void Fire_Missile::fireMissile() { salvo::fireNext(missileList, num, salvo::lastMissile); }

void Fire_Missile::raiseRack() { anim->setBool("RaiseMissileRack", true); }

void Fire_Missile::lowerRack() { anim->setBool("RaiseMissileRack", false); }

void Fire_Missile::demoFire() { startRoutine(demo()); }

engine::Routine Fire_Missile::demo() {
    raiseRack();
    co_await engine::waitSeconds(demoDelay);
    // Uses num as it stands after the wait: if entry 0 was ordered meanwhile, this fires entry 1.
    fireMissile();
}

void Fire_Missile::fields(engine::FieldVisitor& v) {
    FIELD(v, missileList);
    FIELD(v, anim);
    FIELD(v, num);
}

void Fire_Missile::methods(engine::MethodTable<Fire_Missile>& t) {
    METHOD(t, fireMissile);
    METHOD(t, raiseRack);
    METHOD(t, lowerRack);
    METHOD(t, demoFire);
}

} // namespace game
