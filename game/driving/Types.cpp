#include "engine/core/Registry.h"

namespace game {

void registerDrivingTypes(engine::TypeRegistry& /*registry*/) {}

} // namespace game
