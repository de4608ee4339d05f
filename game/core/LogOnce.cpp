#include "game/core/LogOnce.h"

#include "engine/core/Log.h"

#include <set>

namespace game {

void logOnce(const std::string& text) {
    // Texts already logged; a handful of distinct lines at most.
    static std::set<std::string> logged;
    if (logged.insert(text).second) engine::Log::debug(text);
}

} // namespace game
