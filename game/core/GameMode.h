#pragma once

namespace game {

/// The kind of level being played; stored as "Level" 0 (free mode) or 1..10 (career).
enum class GameMode : int { FreeMode = 0, CareerMode = 1 };

} // namespace game
