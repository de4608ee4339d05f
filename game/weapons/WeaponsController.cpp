/*
 * Holds the weapon selection flags and publishes the controller through a static reference, so
 * turrets can read them without a link to it.
 */
#include "game/weapons/WeaponsController.h"

#include "engine/core/Registry.h"
#include "engine/core/Singleton.h"

namespace game {

engine::Ref<WeaponsController> WeaponsController::instance;

// Taking a pointer to member lets one null check serve every flag; instance is resolved again on
// each call.
bool WeaponsController::flag(bool WeaponsController::* member) {
    WeaponsController* c = instance.get();
    return c && c->*member;
}

void WeaponsController::onCreate() { engine::publishInstance(instance, this); }

void WeaponsController::fields(engine::FieldVisitor& v) {
    FIELD(v, atGuardian);
    FIELD(v, atFlak);
    FIELD(v, atGatling);
    FIELD(v, atFlame);
    FIELD(v, atGrenade);
    FIELD(v, atDrone);
    FIELD(v, atRockets);
    FIELD(v, atLaser);
    FIELD(v, atLightning);
    FIELD(v, atCannon);
    FIELD(v, atMissile);
}

} // namespace game
