#pragma once
// Animation events that slow the game down for a dramatic moment and bring it back to normal speed.
#include "engine/core/Component.h"

namespace engine {
template <class T> class MethodTable;
}

namespace game {

class AnimationTimeController : public engine::Component {
public:
    /// Time scale of the slow motion.
    static constexpr float slowTimeScale = 0.2f;

    void slowTime();
    void normalTime();

    static void methods(engine::MethodTable<AnimationTimeController>& t);
};

} // namespace game
