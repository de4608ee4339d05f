#pragma once
// The HUD's stopwatch, read on the clock of game time since the loaded scene was created (seconds), so
// it stands while the time scale is 0 and starts over with every scene. A plain value kept inside the
// HUD (not a scene component); a new timer reads -1 everywhere until it is started or reset.
namespace engine {
class FieldVisitor;
}

namespace game {

class Timer {
public:
    /// Clock value when the timer was started.
    double start = -1.0;
    /// Elapsed seconds at the last Toggle that fired.
    double startTime = -1.0;
    /// The last computed elapsed seconds.
    double seconds = -1.0;
    /// Clock value when the last pause began.
    double start_paused_seconds = -1.0;
    /// Total seconds spent paused.
    double paused_seconds = -1.0;
    /// Toggle calls that fired.
    int toggleCounter = 0;
    bool isStarted = false;
    bool isPaused = false;
    /// Period of Toggle, in seconds.
    float timeDelay = 0.0f;

    void ResetTimer();
    void Stop();
    void ResetToggleCounter();
    int GetToggleCount() const;
    void StartTimer();
    void pause();
    void resume();
    void SetTimeDuration(float t);
    void Increment(float t);
    void Decrement(float t);
    int GetElapsedTime();
    float GetElapsedSeconds();
    bool Toggle();

    void fields(engine::FieldVisitor& v);

private:
    static double now();
    /// Recomputes `seconds` while running and not paused.
    void measure();
};

} // namespace game
