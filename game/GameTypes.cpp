/*
 * Fills the engine's single type registry with the game's types by passing it to one registration
 * function per area, in a fixed order.
 */
#include "game/GameTypes.h"

#include "engine/core/Registry.h"

namespace game {

// These functions are declared here instead of in headers, so a signature that differs from its
// definition shows up only at link time. A new area needs both a declaration here and a call
// below.
void registerCoreTypes(engine::TypeRegistry& registry);
void registerRideTypes(engine::TypeRegistry& registry);
void registerWeaponsTypes(engine::TypeRegistry& registry);
void registerEnemiesTypes(engine::TypeRegistry& registry);
void registerScreensTypes(engine::TypeRegistry& registry);
void registerAdsTypes(engine::TypeRegistry& registry);
void registerPracticeTypes(engine::TypeRegistry& registry);
void registerDrivingTypes(engine::TypeRegistry& registry);
void registerPropsTypes(engine::TypeRegistry& registry);
void registerUiTypes(engine::TypeRegistry& registry);
void registerAutoplayTypes(engine::TypeRegistry& registry);

void registerGameTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    registerCoreTypes(r);
    registerRideTypes(r);
    registerWeaponsTypes(r);
    registerEnemiesTypes(r);
    registerScreensTypes(r);
    registerAdsTypes(r);
    registerPracticeTypes(r);
    registerDrivingTypes(r);
    registerPropsTypes(r);
    registerUiTypes(r);
    registerAutoplayTypes(r);
}

} // namespace game
