#include "engine/core/Registry.h"

namespace game {

void registerEnemiesTypes(engine::TypeRegistry& /*registry*/) {}

} // namespace game
