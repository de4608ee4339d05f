/*
 * Defines the settings key text, which matches keys::LoginReward.
 */
#include "game/core/GlobalClass.h"

namespace game {

std::string GlobalClass::_LoginReward = "loginreward";

} // namespace game
