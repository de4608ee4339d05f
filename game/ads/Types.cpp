#include "engine/core/Registry.h"

namespace game {

void registerAdsTypes(engine::TypeRegistry& /*registry*/) {}

} // namespace game
