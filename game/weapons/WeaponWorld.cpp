#include "game/weapons/WeaponWorld.h"

#include "engine/core/Log.h"

#include <set>

namespace game::weapon_world {

void logOnce(const std::string& text) {
    // Process-wide set of texts already logged; a handful of distinct lines at most.
    static std::set<std::string> logged;
    if (logged.insert(text).second) engine::Log::debug(text);
}

} // namespace game::weapon_world
