#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

Time::State& Time::state() {
    static State s;
    return s;
}
void Time::reset() { state() = State{}; }

float Time::frameTime() {
    const State& s = state();
    return s.inPhysicsStep ? s.physicsStep : static_cast<float>(s.frameTime);
}
float Time::realFrameTime() { return static_cast<float>(state().realFrameTime); }
double Time::gameTime() { return state().gameTime; }
double Time::realTime() { return state().realTime; }
double Time::sceneTime() { return state().gameTime - state().sceneStart; }
float Time::timeScale() { return state().timeScale; }
void Time::setTimeScale(float scale) {
    if (!std::isfinite(scale)) scale = 1.0f;
    state().timeScale = std::clamp(scale, 0.0f, 100.0f);
}
float Time::physicsStep() { return state().physicsStep; }
std::uint64_t Time::frameCount() { return state().frameCount; }
bool Time::inPhysicsStep() { return state().inPhysicsStep; }

} // namespace engine
