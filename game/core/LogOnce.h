#pragma once
// Logging for calls skipped because a scene reference or component is missing: such a call may be
// attempted every frame or every shot, so each distinct text is logged once per process.
#include <string>

namespace game {

/// One debug line per distinct text.
void logOnce(const std::string& text);

} // namespace game
