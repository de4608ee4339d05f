/*
 * Derives elapsed time from clock readings instead of adding up frames, so nothing has to be
 * updated per frame. StartTimer records the start, pause and resume collect the time to leave out,
 * and the getters and Toggle work out the difference when asked.
 */
#include "game/ride/Timer.h"

#include "engine/core/Time.h"
#include "engine/core/TypeDesc.h"

namespace game {

double Timer::now() { return engine::Time::sceneTime(); }

void Timer::ResetTimer() {
    // timeDelay is left alone, so a period set before StartTimer survives the reset made there.
    isStarted = false;
    isPaused = false;
    start_paused_seconds = 0.0;
    paused_seconds = 0.0;
    start = now();
    startTime = 0.0;
    toggleCounter = 0;
}

void Timer::Stop() { ResetTimer(); }

void Timer::ResetToggleCounter() { toggleCounter = 0; }

int Timer::GetToggleCount() const { return toggleCounter; }

void Timer::StartTimer() {
    if (isStarted) return;
    ResetTimer();
    start = now();
    isStarted = true;
    isPaused = false;
}

void Timer::pause() {
    start_paused_seconds = now();
    isPaused = true;
}

void Timer::resume() {
    isPaused = false;
    paused_seconds += now() - start_paused_seconds;
}

void Timer::SetTimeDuration(float t) { timeDelay = t; }

void Timer::Increment(float t) {
    // A later start shortens the elapsed time; pushing it past the clock resets and stops the
    // timer.
    start += t;
    if (start > now()) ResetTimer();
}

void Timer::Decrement(float t) {
    start -= t;
    if (start < 0.0) ResetTimer();
}

void Timer::measure() {
    // Started at 10, paused from 15 to 18 and read at 20, this gives 20 - 10 - 3 = 7.
    if (isStarted && !isPaused) seconds = now() - start - paused_seconds;
}

int Timer::GetElapsedTime() {
    measure();
    return static_cast<int>(seconds);
}

float Timer::GetElapsedSeconds() {
    measure();
    return static_cast<float>(seconds);
}

bool Timer::Toggle() {
    if (isPaused || !isStarted) return false;
    seconds = now() - start - paused_seconds;
    // With a period of 2, a call at 2.5 fires and the next can fire from 4.5 on.
    if (seconds - startTime < timeDelay) return false;
    startTime = seconds;
    toggleCounter += 1;
    return true;
}

void Timer::fields(engine::FieldVisitor& v) {
    FIELD(v, start);
    FIELD(v, startTime);
    FIELD(v, seconds);
    FIELD(v, start_paused_seconds);
    FIELD(v, paused_seconds);
    FIELD(v, toggleCounter);
    FIELD(v, isStarted);
    FIELD(v, isPaused);
    FIELD(v, timeDelay);
}

} // namespace game
