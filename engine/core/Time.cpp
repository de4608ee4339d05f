/*
 * Holds the single set of clock values behind the Time calls, plus the accessors that aren't
 * inline in the header.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace detail {
Time::State timeState;
}

void Time::reset() { state() = State{}; }

float Time::frameTime() {
    const State& s = state();
    return s.inPhysicsStep ? s.physicsStep : static_cast<float>(s.frameTime);
}
float Time::realFrameTime() { return static_cast<float>(state().realFrameTime); }
double Time::sceneTime() { return state().gameTime - state().sceneStart; }
float Time::timeScale() { return state().timeScale; }
void Time::setTimeScale(float scale) {
    // std::clamp would let NaN through, so non-finite input becomes normal speed first; infinity
    // gives 1, not 100.
    if (!std::isfinite(scale)) scale = 1.0f;
    state().timeScale = std::clamp(scale, 0.0f, 100.0f);
}
float Time::physicsStep() { return state().physicsStep; }
bool Time::inPhysicsStep() { return state().inPhysicsStep; }

} // namespace engine
