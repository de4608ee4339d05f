/*
 * Enters the prop component types in the type registry under string names, and adds the static
 * `instance` reference of those that have one registered. A new prop type needs both its include
 * and its own add line here.
 */
#include "engine/core/Registry.h"
#include "game/props/Cannon.h"
#include "game/props/Fire_Cannon.h"
#include "game/props/Fire_GrenadeLauncher.h"
#include "game/props/Fire_Missile.h"
#include "game/props/Fire_Rocket.h"
#include "game/props/GrenadeLauncher.h"
#include "game/props/LaserBeam.h"
#include "game/props/LedBLink.h"
#include "game/props/MissileFire.h"
#include "game/props/ObjectRotation.h"
#include "game/props/Rocket.h"
#include "game/props/RocketFire.h"
#include "game/props/StreetLightFlickerController.h"
#include "game/props/open_door.h"
#include "game/props/toggleHud.h"
#include "game/props/waypoints.h"

namespace game {

void registerPropsTypes(engine::TypeRegistry& registry) {
    // The compiler cannot check that a string fits the class beside it. Fire_Rocket and
    // RocketFire, or Fire_Missile and MissileFire, are separate classes with similar names, so
    // keep each string equal to its class.
    registry.add<Fire_Cannon>("Fire_Cannon");
    registry.add<Fire_GrenadeLauncher>("Fire_GrenadeLauncher");
    registry.add<Cannon>("Cannon");
    // The owner is named by string here, so it must be spelled as in the add line above.
    registry.addStatic("Cannon", "instance", Cannon::instance);
    registry.add<GrenadeLauncher>("GrenadeLauncher");
    registry.addStatic("GrenadeLauncher", "instance", GrenadeLauncher::instance);
    registry.add<Fire_Rocket>("Fire_Rocket");
    registry.add<RocketFire>("RocketFire");
    registry.add<Fire_Missile>("Fire_Missile");
    registry.add<MissileFire>("MissileFire");
    registry.add<Rocket>("Rocket");
    registry.add<waypoints>("waypoints");
    registry.addStatic("waypoints", "instance", waypoints::instance);
    registry.add<StreetLightFlickerController>("StreetLightFlickerController");
    registry.add<LedBLink>("LedBLink");
    registry.add<LaserBeam>("LaserBeam");
    registry.add<ObjectRotation>("ObjectRotation");
    registry.add<toggleHud>("toggleHud");
    registry.add<open_door>("open_door");
}

} // namespace game
