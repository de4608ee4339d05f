#pragma once
// The real output: once per frame, on the main thread, tops SDL's queue up to about `aheadSeconds` of
// mixed sound. SDL's audio thread only drains that queue, so it never touches engine state. This is a
// real-time path: how much is mixed each frame depends on how fast the device plays.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class SdlAudioOutput : public AudioOutput {
public:
    /// The mixer must outlive this output. `aheadSeconds` is how much sound is kept queued.
    explicit SdlAudioOutput(AudioMixer& mixer, double aheadSeconds = 0.05);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// Opens the default device (44.1 kHz, stereo, 16-bit); when it cannot, logs why and falls back to
    /// SDL's "dummy" driver. Returns false only when even that fails.
    bool open();
    bool isOpen() const;
    /// Name of the SDL audio driver in use ("" when closed).
    std::string driver() const;

    /// Mixes enough frames to bring the queue back to the ahead target. Does nothing when closed.
    void update(double elapsedSeconds) override;
    /// Output frames waiting in SDL's queue.
    std::uint64_t queuedFrames() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
