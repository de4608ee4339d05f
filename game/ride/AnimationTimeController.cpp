/*
 * Sets the engine's time scale to the slow value or to 1; normalTime writes 1 outright, so it does
 * not bring back an earlier scale.
 */
#include "game/ride/AnimationTimeController.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace game {

void AnimationTimeController::slowTime() { engine::Time::setTimeScale(slowTimeScale); }

void AnimationTimeController::normalTime() { engine::Time::setTimeScale(1.0f); }

void AnimationTimeController::methods(engine::MethodTable<AnimationTimeController>& t) {
    METHOD(t, slowTime);
    METHOD(t, normalTime);
}

} // namespace game
