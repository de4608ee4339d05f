/*
 * Runs one endless routine that pauses for a random time, then triggers one randomly picked light.
 */
#include "game/props/StreetLightFlickerController.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"

namespace game {

void StreetLightFlickerController::onReady() { startRoutine(flicker()); }

engine::Routine StreetLightFlickerController::flicker() {
    for (;;) {
        // Waiting at the top of the loop means an empty list still pauses before `continue` comes
        // round again. Bounds of 2 and 5 give pauses of 2, 3 or 4 seconds.
        co_await engine::waitSeconds(static_cast<float>(engine::Random::range(FlickerTimeMin, flickertimeMax)));
        if (flickerList.empty()) continue;
        // A light removed from the scene is skipped so the others keep flickering.
        const int pick = engine::Random::range(0, static_cast<int>(flickerList.size()));
        if (engine::AnimationController* light = flickerList[static_cast<std::size_t>(pick)].get())
            light->setTrigger("On");
    }
}

void StreetLightFlickerController::fields(engine::FieldVisitor& v) {
    FIELD(v, flickerList);
    FIELD(v, FlickerTimeMin);
    FIELD(v, flickertimeMax);
}

} // namespace game
