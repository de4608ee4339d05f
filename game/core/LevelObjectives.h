#pragma once
// The kill objective of each career level as the briefing and the level selection show it, indexed by
// levelNo (0..9). Kept exactly as the players know them, trailing space and comma included.
#include <string>
#include <vector>

namespace game {

const std::vector<std::string>& levelObjectiveTexts();

} // namespace game
