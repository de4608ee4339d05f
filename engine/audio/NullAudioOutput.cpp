/*
 * Converts elapsed seconds into whole sample frames and moves the mixer on by that many. The
 * events the mixer raises arrive through the sink set in the constructor and are appended to one
 * log. The query methods scan that log, so they answer for what was logged since the last clear().
 */
#include "engine/audio/NullAudioOutput.h"


#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

NullAudioOutput::NullAudioOutput(AudioMixer& mixer) : mixer_(mixer) {
    // The sink captures `this`, so the destructor has to remove it before the log goes away.
    mixer_.setEventSink([this](const AudioEvent& e) { log_.push_back(e); });
}

NullAudioOutput::~NullAudioOutput() { mixer_.setEventSink(nullptr); }

void NullAudioOutput::update(double elapsedSeconds) {
    // Written as a negated test so that NaN is refused too; once added to the running total it
    // would never leave.
    if (!(elapsedSeconds > 0.0)) return;
    elapsed_ += elapsedSeconds;
    // The tiny allowance keeps 60 frames of 1/60 s from landing one sample short of a second.
    auto target = static_cast<std::uint64_t>(std::floor(elapsed_ * AudioMixer::kSampleRate + 1e-6));
    // Only the difference is handed on. At 44100 Hz, steps of 0.00001 s give targets 0, 0 and 1,
    // so the third call advances one frame.
    if (target > framesGiven_) {
        mixer_.advance(target - framesGiven_);
        framesGiven_ = target;
    }
}

namespace {
bool isStart(const AudioEvent& e) { return e.kind == AudioEventKind::Started; }
bool isStop(const AudioEvent& e) { return e.kind == AudioEventKind::Stopped || e.kind == AudioEventKind::Ended; }
} // namespace

bool NullAudioOutput::wasStarted(std::string_view clip, double t0, double t1) const {
    return std::any_of(log_.begin(), log_.end(), [&](const AudioEvent& e) {
        return isStart(e) && e.clip == clip && e.gameTime >= t0 && e.gameTime <= t1;
    });
}

bool NullAudioOutput::wasStartedInFrames(std::string_view clip, std::uint64_t f0, std::uint64_t f1) const {
    return std::any_of(log_.begin(), log_.end(), [&](const AudioEvent& e) {
        return isStart(e) && e.clip == clip && e.frame >= f0 && e.frame <= f1;
    });
}

bool NullAudioOutput::wasStopped(std::string_view clip, double t0, double t1) const {
    return std::any_of(log_.begin(), log_.end(), [&](const AudioEvent& e) {
        return isStop(e) && e.clip == clip && e.gameTime >= t0 && e.gameTime <= t1;
    });
}

std::size_t NullAudioOutput::countStarted(std::string_view clip) const {
    return static_cast<std::size_t>(
        std::count_if(log_.begin(), log_.end(), [&](const AudioEvent& e) { return isStart(e) && e.clip == clip; }));
}

std::string NullAudioOutput::describe() const {
    std::ostringstream out;
    for (const AudioEvent& e : log_) {
        out << "frame " << e.frame << " t=" << e.gameTime << " sample " << e.sampleFrame << ' ' << toString(e.kind)
            << ' ' << e.clip << (e.oneShot ? " one-shot" : "") << '\n';
    }
    return out.str();
}

} // namespace engine
