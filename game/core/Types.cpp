/*
 * Registers the core component and the shared statics in one call.
 */
#include "engine/core/Registry.h"
#include "game/core/GameConstants.h"
#include "game/core/GlobalClass.h"
#include "game/core/LevelOutcome.h"

namespace game {

void registerCoreTypes(engine::TypeRegistry& r) {
    r.add<GlobalClass>("GlobalClass");
    GameConstants::registerStatics(r);
    LevelOutcome::registerStatics(r);
    // GlobalClass has no registerStatics, so its static is added here.
    r.addStatic("GlobalClass", "_LoginReward", GlobalClass::_LoginReward);
}

} // namespace game
