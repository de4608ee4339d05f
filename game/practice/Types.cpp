#include "engine/core/Registry.h"

namespace game {

void registerPracticeTypes(engine::TypeRegistry& /*registry*/) {}

} // namespace game
