#include "engine/core/Registry.h"

namespace game {

void registerScreensTypes(engine::TypeRegistry& /*registry*/) {}

} // namespace game
