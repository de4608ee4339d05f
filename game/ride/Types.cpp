#include "engine/core/Registry.h"

namespace game {

void registerRideTypes(engine::TypeRegistry& /*registry*/) {}

} // namespace game
