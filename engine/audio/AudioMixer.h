#pragma once
// The software mixer. Sources (one per future audio source component) own a clip and settings and play
// voices: the source's own clip and any number of overlapping one-shots. Everything runs on the main
// thread; the outputs pull mixed interleaved stereo at 44.1 kHz from here. Given the same calls in the
// same order the mixed samples are identical on every run and build.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace engine {

/// A voice (one playback of a clip). generation 0 means "no voice"; a finished voice's id stays stale
/// forever because its slot's generation moves on when reused.
struct AudioVoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool valid() const { return generation != 0; }
    friend bool operator==(AudioVoiceId, AudioVoiceId) = default;
};

/// A source; same generation rule as voices.
struct AudioSourceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool valid() const { return generation != 0; }
    friend bool operator==(AudioSourceId, AudioSourceId) = default;
};

enum class AudioEventKind {
    Started, // a voice began (play or one-shot)
    Stopped, // a voice was cut: stop, restart, clip change, source destroyed
    Ended,   // a non-looping voice reached the end of its clip
    Paused,  // the source was paused
    Resumed, // the source was unpaused
};

const char* toString(AudioEventKind kind);

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Started;
    AudioSourceId source;
    AudioVoiceId voice; // invalid for Paused/Resumed
    std::string clip;   // the clip's name; empty for Paused/Resumed of a source without a clip
    bool oneShot = false;
    std::uint64_t frame = 0; // game frame number from setClock() when it happened
    double gameTime = 0.0;   // game seconds from setClock() when it happened
    std::uint64_t sampleFrame = 0; // output frame (44.1 kHz, counted from the mixer's start) it happened at
};

class AudioMixer {
public:
    /// Output rate in Hz and channel count (interleaved left, right).
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    /// Pitch is clamped to [0, kMaxPitch]; 0 holds the voice (silent, position frozen, still playing).
    static constexpr float kMaxPitch = 8.0f;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The game frame and game time that events are stamped with; the engine sets it each frame.
    void setClock(std::uint64_t frame, double gameTime);
    /// Called synchronously for every event. Outputs that keep a log install themselves here.
    void setEventSink(std::function<void(const AudioEvent&)> sink);

    // ---- sources ----
    AudioSourceId createSource();
    /// Cuts every voice of the source and frees it. Stale or invalid ids are ignored (as everywhere).
    void destroySource(AudioSourceId id);
    bool exists(AudioSourceId id) const;

    /// Changing the clip of a playing source stops its own playback (one-shots go on).
    void setClip(AudioSourceId id, AudioClipPtr clip);
    AudioClipPtr clip(AudioSourceId id) const;
    /// Linear gain in [0, 1] (clamped); applies at once to the own clip and to running one-shots.
    void setVolume(AudioSourceId id, float volume);
    float volume(AudioSourceId id) const;
    /// Playback speed factor (1 = normal, 2 = an octave up and half as long); applies to every voice.
    void setPitch(AudioSourceId id, float pitch);
    float pitch(AudioSourceId id) const;
    /// Whether the own clip wraps around at its end; one-shots never loop.
    void setLoop(AudioSourceId id, bool loop);
    bool loop(AudioSourceId id) const;
    /// Stereo balance in [-1, 1]: -1 left only, 0 centre (both sides at full gain), 1 right only. The
    /// component layer derives it from the listener and the source's spatial blend.
    void setPan(AudioSourceId id, float pan);
    float pan(AudioSourceId id) const;
    /// A muted source keeps playing (time advances, voices end on schedule) but contributes silence.
    void setMute(AudioSourceId id, bool mute);
    bool mute(AudioSourceId id) const;

    /// Starts the own clip from the beginning, cutting a previous own playback; running one-shots go on.
    /// Also unpauses the source. Returns the new voice, or an invalid id when the source has no clip.
    AudioVoiceId play(AudioSourceId id);
    /// Plays `clip` over whatever the source is playing, without touching the source's own clip;
    /// gain is the source volume times `volumeScale`.
    AudioVoiceId playOneShot(AudioSourceId id, AudioClipPtr clip, float volumeScale = 1.0f);
    /// Cuts the own clip and every one-shot of the source.
    void stop(AudioSourceId id);
    /// Freezes every voice of the source where it is.
    void pause(AudioSourceId id);
    void unpause(AudioSourceId id);
    bool isPaused(AudioSourceId id) const;
    /// True while the own clip is playing and the source is not paused (one-shots do not count).
    bool isPlaying(AudioSourceId id) const;
    /// Voices of the source still sounding or paused: the own clip plus one-shots.
    std::size_t voiceCount(AudioSourceId id) const;
    /// Position of the own clip in seconds of clip time (0 when it is not playing).
    double time(AudioSourceId id) const;
    /// Moves the own clip's playback to `seconds` (clamped into the clip); ignored when not playing.
    void setTime(AudioSourceId id, double seconds);

    // ---- voices ----
    bool isPlaying(AudioVoiceId id) const;
    void stop(AudioVoiceId id);
    /// Number of live voices over all sources.
    std::size_t voiceCount() const;

    // ---- listener ----
    /// Global gain in [0, 1] applied after the sources.
    void setMasterVolume(float volume);
    float masterVolume() const;
    /// While paused globally nothing advances and the mix is silence.
    void setPausedAll(bool paused);
    bool pausedAll() const;

    // ---- output ----
    /// Mixes out.size() / 2 frames of interleaved stereo in [-1, 1]; out.size() must be even.
    void mix(std::span<float> out);
    /// Same as mix(float), converted to 16-bit with clipping.
    void mix(std::span<std::int16_t> out);
    /// Moves time on by `frames` output frames exactly as mix() would, without producing samples.
    void advance(std::uint64_t frames);
    /// Output frames mixed or advanced so far.
    std::uint64_t mixedFrames() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
