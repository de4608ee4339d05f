#include "engine/core/Registry.h"

namespace game {

void registerPropsTypes(engine::TypeRegistry& /*registry*/) {}

} // namespace game
