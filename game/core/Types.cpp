#include "engine/core/Registry.h"
#include "game/core/GameConstants.h"
#include "game/core/GlobalClass.h"

namespace game {

void registerCoreTypes(engine::TypeRegistry& r) {
    r.add<GlobalClass>("GlobalClass");
    GameConstants::registerStatics(r);
    r.addStatic("GlobalClass", "_LoginReward", GlobalClass::_LoginReward);
}

} // namespace game
