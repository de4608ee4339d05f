#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// Gives the blinking light on its object (its animation controller) a playback rate of its own.
class LedBLink : public engine::Component {
public:
    /// Lowest rate factor.
    int minBlinkTime = 1;
    /// Upper bound of the rate factor, never reached.
    int maxBlinkTime = 2;

    void onReady() override;
    void fields(engine::FieldVisitor& v);
};

} // namespace game
