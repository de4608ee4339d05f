#pragma once
// Logging for the weapons' guarded calls: a call whose component or asset is missing in the scene
// logs one line per distinct text, not one per frame or per shot.
#include <string>

namespace game::weapon_world {

/// One debug line per distinct text.
void logOnce(const std::string& text);

} // namespace game::weapon_world
