#include "engine/core/Registry.h"
#include "game/weapons/CrossHairHandler.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHandler.h"
#include "game/weapons/GunsManager.h"
#include "game/weapons/JoyStick.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/weapons/Scope.h"
#include "game/weapons/ScopeZoomHandler.h"
#include "game/weapons/WeaponsController.h"
#include "game/weapons/SoundManager.h"
#include "game/weapons/simpleFireGatling.h"

namespace game {

void registerWeaponsTypes(engine::TypeRegistry& r) {
    r.add<JoyStickFPSController>("JoyStickFPSController");
    r.addStatic("JoyStickFPSController", "Instance", JoyStickFPSController::Instance);
    r.add<GunsManager>("GunsManager");
    r.add<Gun>("Gun");
    r.add<GunHandler>("GunHandler");
    r.add<JoyStick>("JoyStick");
    r.add<ScopeZoomHandler>("ScopeZoomHandler");
    r.add<Scope>("Scope");
    r.add<CrossHairHandler>("CrossHairHandler");
    r.add<WeaponsController>("WeaponsController");
    r.addStatic("WeaponsController", "instance", WeaponsController::instance);
    r.add<simpleFireGatling>("simpleFireGatling");
    r.add<SoundManager>("SoundManager");
}

} // namespace game
