#include "engine/core/Registry.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyCounter.h"
#include "game/enemies/EnemyManager.h"

namespace game {

void registerEnemiesTypes(engine::TypeRegistry& registry) {
    registry.add<EnemyManager>("EnemyManager");
    registry.add<Enemy>("Enemy");
    registry.add<EnemyCounter>("EnemyCounter");
    EnemyCounter::registerStatics(registry);
}

} // namespace game
