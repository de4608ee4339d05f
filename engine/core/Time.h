#pragma once
// Clocks of the frame loop. Game time is scaled by the time scale (0 stops it); real time is not.
// Headless and scripted runs advance both clocks by a fixed step per frame and never read the wall clock.
#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled seconds of this frame (inside a physics step: the fixed step).
    static float frameTime();
    /// Unscaled seconds of this frame.
    static float realFrameTime();
    /// Scaled seconds since the start.
    static double gameTime();
    /// Unscaled seconds since the start.
    static double realTime();
    /// Scaled seconds since the loaded scene was created.
    static double sceneTime();
    static float timeScale();
    /// Clamped to [0, 100]; survives scene loads.
    static void setTimeScale(float scale);
    /// Game seconds of one fixed physics step (0.02).
    static float physicsStep();
    static std::uint64_t frameCount();
    /// Longest unscaled frame the window loop accepts (seconds).
    static constexpr float maxFrameTime = 0.1f;
    static bool inPhysicsStep();

    // ---- engine side ----
    struct State {
        double frameTime = 0, realFrameTime = 0, gameTime = 0, realTime = 0, sceneStart = 0;
        float timeScale = 1.0f;
        float physicsStep = 0.02f;
        double physicsAccumulator = 0;
        std::uint64_t frameCount = 0;
        bool inPhysicsStep = false;
    };
    static State& state();
    static void reset();
};

namespace detail {
/// The clocks, at namespace scope so the frame loop and routines read them without a guard check.
extern Time::State timeState;
} // namespace detail

inline Time::State& Time::state() { return detail::timeState; }
inline std::uint64_t Time::frameCount() { return detail::timeState.frameCount; }
inline double Time::gameTime() { return detail::timeState.gameTime; }
inline double Time::realTime() { return detail::timeState.realTime; }

} // namespace engine
