#pragma once
// Marks the loading overlay shown while the HUD changes scene; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace game {

class Loading : public engine::Component {};

} // namespace game
