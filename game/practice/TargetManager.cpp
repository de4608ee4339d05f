#include "game/practice/TargetManager.h"

namespace game {

bool TargetManager::isObjectiveCompleted = false;

} // namespace game
