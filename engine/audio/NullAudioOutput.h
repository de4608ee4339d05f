#pragma once
// The headless output: advances the mixer by each frame's duration without producing samples (so clips
// end on time and isPlaying is right) and keeps an exact log of every start, stop and end.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NullAudioOutput : public AudioOutput {
public:
    /// Installs itself as the mixer's event sink; the mixer must outlive this output.
    explicit NullAudioOutput(AudioMixer& mixer);
    ~NullAudioOutput() override;
    NullAudioOutput(const NullAudioOutput&) = delete;
    NullAudioOutput& operator=(const NullAudioOutput&) = delete;

    void update(double elapsedSeconds) override;

    const std::vector<AudioEvent>& log() const { return log_; }
    void clear() { log_.clear(); }

    /// Was `clip` started (own play or one-shot) at a game time in [t0, t1]?
    bool wasStarted(std::string_view clip, double t0, double t1) const;
    /// Was `clip` started in a game frame in [f0, f1]?
    bool wasStartedInFrames(std::string_view clip, std::uint64_t f0, std::uint64_t f1) const;
    /// Did a playback of `clip` stop or end at a game time in [t0, t1]?
    bool wasStopped(std::string_view clip, double t0, double t1) const;
    /// Number of starts of `clip` in the whole log.
    std::size_t countStarted(std::string_view clip) const;
    /// The log as text, one event a line ("frame 12 t=0.2 started Sounds/horn one-shot"), for messages.
    std::string describe() const;

private:
    AudioMixer& mixer_;
    std::vector<AudioEvent> log_;
    // Real seconds passed through update() and the output frames they were turned into; keeping the
    // total (rather than a per-frame rounding) stops frames from drifting over a long run.
    double elapsed_ = 0.0;
    std::uint64_t framesGiven_ = 0;
};

} // namespace engine
