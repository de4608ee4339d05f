#pragma once
// The frame loop. One frame, in this order:
//   1 input and window events, application pause/focus notifications, service events
//   2 start pass (onReady of components enabled since the last pass)
//   3 fixed steps: onPhysicsStep, physics step with trigger and contact callbacks, waitPhysicsStep routines
//   4 a second start pass
//   5 UI event dispatch
//   6 onFrame
//   7 delayed calls that are due
//   8 routines that are due
//   9 animations and tweens
//  10 onLateFrame
//  11 onDrawGui, then render
//  12 waitFrameEnd routines
//  13 audio
//  14 the destroy queue, then a requested scene load
// Subsystems (physics, UI, animation, render, audio, services) plug into their step as systems.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Reset systems run at the end of Engine::reset, once every object is gone (per-process worlds start afresh).
enum class Phase { Input, Services, Physics, Ui, Animation, Render, Audio, AfterLoad, Reset, Count };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine driving the frames, if any.
    static Engine* current();

    /// Fixed frame step for both clocks (headless and scripted runs). Default 1/60 s.
    void setFixedStep(double seconds) { fixedStep_ = seconds; }
    double fixedStep() const { return fixedStep_; }
    /// In a window without a script the unscaled clock is the wall clock, clamped to Time::maxFrameTime.
    void useWallClock(bool on) { wallClock_ = on; }

    /// Adds a subsystem callback at a step of the frame; returns an id for removeSystem.
    int addSystem(Phase phase, std::function<void()> fn);
    void removeSystem(int id);

    /// Runs one frame.
    void step();
    void runFrames(std::uint64_t frames);
    /// Runs whole frames until `seconds` of real (unscaled) time have passed.
    void runSeconds(double seconds);

    /// Application notifications, delivered at step 1 of the next frame.
    void setAppPaused(bool paused);
    void setAppFocused(bool focused);
    /// Calls onAppQuit on every live component (the app does this once before it exits).
    void notifyQuit();

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Fresh process state: every object destroyed, routines, delayed calls, time, statics, random seed.
    void reset(std::uint64_t seed = 1);

private:
    void runPhase(Phase phase);
    struct System {
        int id;
        Phase phase;
        std::function<void()> fn;
    };
    std::vector<System> systems_;
    int nextSystemId_ = 1;
    double fixedStep_ = 1.0 / 60.0;
    bool wallClock_ = false;
    double lastWall_ = -1;
    bool quitRequested_ = false;
    std::vector<std::pair<bool, bool>> appNotices_; // (isPause, value)
};

} // namespace engine
