/*
 * Registers the bot component under the name "AutoPlayer".
 */
#include "engine/core/Registry.h"
#include "game/autoplay/AutoPlayer.h"

namespace game {

void registerAutoplayTypes(engine::TypeRegistry& registry) { registry.add<AutoPlayer>("AutoPlayer"); }

} // namespace game
