#include "engine/core/Registry.h"
#include "game/screens/GameOverScript.h"
#include "game/screens/LevelSelectionScript.h"

namespace game {

void registerScreensTypes(engine::TypeRegistry& registry) {
    registry.add<GameOverScript>("GameOverScript");
    registry.add<LevelSelectionScript>("LevelSelectionScript");
    GameOverScript::registerStatics(registry);
    LevelSelectionScript::registerStatics(registry);
}

} // namespace game
