#include "engine/core/Registry.h"
#include "game/weapons/SoundManager.h"

namespace game {

void registerWeaponsTypes(engine::TypeRegistry& r) { r.add<SoundManager>("SoundManager"); }

} // namespace game
