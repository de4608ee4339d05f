/*
 * Adds the enemy component types to the type registry, each under a string of its own, so renaming
 * a class does not change its registered name.
 */
#include "engine/core/Registry.h"
#include "game/enemies/Aeroplane.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyCounter.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/Helicopter.h"
#include "game/enemies/TroopsEnabler.h"
#include "game/enemies/paratroops.h"

namespace game {

void registerEnemiesTypes(engine::TypeRegistry& registry) {
    registry.add<EnemyManager>("EnemyManager");
    registry.add<Enemy>("Enemy");
    registry.add<EnemyCounter>("EnemyCounter");
    // EnemyCounter alone gets this second call, beside its add().
    EnemyCounter::registerStatics(registry);
    registry.add<Helicopter>("Helicopter");
    registry.add<paratroops>("paratroops");
    registry.add<Aeroplane>("Aeroplane");
    registry.add<TroopsEnabler>("TroopsEnabler");
}

} // namespace game
