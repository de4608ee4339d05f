#include "engine/core/Registry.h"
#include "game/screens/GameOverScript.h"
#include "game/screens/LevelSelectionScript.h"
#include "game/screens/TruckSelectionScript.h"

namespace game {

void registerScreensTypes(engine::TypeRegistry& registry) {
    registry.add<GameOverScript>("GameOverScript");
    registry.add<LevelSelectionScript>("LevelSelectionScript");
    registry.add<TruckSelectionScript>("TruckSelectionScript");
    GameOverScript::registerStatics(registry);
    LevelSelectionScript::registerStatics(registry);
}

} // namespace game
