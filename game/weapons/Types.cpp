#include "engine/core/Registry.h"

namespace game {

void registerWeaponsTypes(engine::TypeRegistry& /*registry*/) {}

} // namespace game
