/*
 * Passes each fireRocket call to the shared salvo rule, with num as the only state kept between
 * calls.
 */
#include "game/props/Fire_Rocket.h"

#include "engine/core/Registry.h"
#include "game/props/Rocket.h"
#include "game/props/Salvo.h"

namespace game {

void Fire_Rocket::onReady() { num = 0; }

// With five rockets listed, the sixth call does nothing.
void Fire_Rocket::fireRocket() { salvo::fireNext(RocketList, num, salvo::lastRocket); }

void Fire_Rocket::fields(engine::FieldVisitor& v) {
    FIELD(v, RocketList);
    FIELD(v, num);
}

void Fire_Rocket::methods(engine::MethodTable<Fire_Rocket>& t) { METHOD(t, fireRocket); }

} // namespace game
