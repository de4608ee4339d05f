#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

/// A timing check: tips its object 10 degrees about its own x-axis and tips it back 2 seconds later.
class YieldTestScript : public engine::Component {
public:
    void onReady() override;

private:
    engine::Routine tipBack();
};

} // namespace game
