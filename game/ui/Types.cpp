#include "engine/core/Registry.h"

namespace game {

void registerUiTypes(engine::TypeRegistry& /*registry*/) {}

} // namespace game
