#pragma once
#include "engine/core/Component.h"

namespace game {

/// Target practice's objectives. For now only the flag the player controller reads: once set, running
/// out of shots no longer ends the level.
class TargetManager : public engine::Component {
public:
    /// True once every target objective of the level is met.
    static bool isObjectiveCompleted;
};

} // namespace game
