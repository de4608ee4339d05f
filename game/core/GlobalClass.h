#pragma once
#include "engine/core/Component.h"

#include <string>

namespace game {

/// A scene component with no behaviour; it holds the stored-settings key of the login-reward flag.
class GlobalClass : public engine::Component {
public:
    static std::string _LoginReward;
};

} // namespace game
