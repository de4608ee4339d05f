#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class AnimationController;
class FieldVisitor;
} // namespace engine

namespace game {

/// Every few seconds sets the trigger "On" of one street light picked at random, for as long as it lives.
class StreetLightFlickerController : public engine::Component {
public:
    /// The lights' animation controllers.
    std::vector<engine::Ref<engine::AnimationController>> flickerList;
    /// Shortest pause between flickers, whole seconds of game time.
    int FlickerTimeMin = 0;
    /// Upper bound of the pause, whole seconds, never reached.
    int flickertimeMax = 0;

    void onReady() override;
    void fields(engine::FieldVisitor& v);

private:
    engine::Routine flicker();
};

} // namespace game
