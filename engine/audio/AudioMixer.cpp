/*
 * Mixes clip playbacks into interleaved stereo and reports their starts, stops and ends as events.
 * Sources hold the settings and voices hold the positions; both sit in slot vectors inside Impl
 * and are looked up by slot and generation, so a stale id finds nothing and the call is ignored.
 * Voices begin in startVoice() and leave through release(), which keeps the free list, `active`
 * and a source's `own` in step. mix() and advance() both run mixInto(), so a voice ends on the
 * same output frame whether or not samples are produced. Settings are read at each mix, so a
 * change reaches voices that are already running.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

const char* toString(AudioEventKind kind) {
    switch (kind) {
    case AudioEventKind::Started: return "started";
    case AudioEventKind::Stopped: return "stopped";
    case AudioEventKind::Ended: return "ended";
    case AudioEventKind::Paused: return "paused";
    case AudioEventKind::Resumed: return "resumed";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "?";
}

namespace {

// Voice positions are 32.32 fixed point in clip frames, so the end of a clip falls on the same output
// frame on every build, whatever the pitch.
constexpr int kFracBits = 32;
constexpr double kFracOne = 4294967296.0;
constexpr std::uint32_t kFracMask = 0xffffffffu;
// advance() works in pieces of this many frames so position arithmetic stays far from overflow.
constexpr std::uint64_t kAdvanceChunk = 1u << 20;

float clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f; // also maps NaN to 0
    return v > 1.0f ? 1.0f : v;
}

// Skips 0 on wrap-around, because generation 0 means "no voice" or "no source": 0xffffffff is
// followed by 1.
std::uint32_t nextGeneration(std::uint32_t g) { return g + 1 == 0 ? 1 : g + 1; }

struct Voice {
    // Starts at 1 so that the very first id handed out for the slot is already valid.
    std::uint32_t generation = 1;
    bool alive = false;
    std::uint32_t source = 0; // source slot
    AudioClipPtr clip;
    // For a live voice this stays below the clip's end between mixes; run() sets it to the end
    // only when the voice is about to be released.
    std::uint64_t pos = 0; // 32.32 fixed point, clip frames
    float volumeScale = 1.0f;
    bool oneShot = false;
};

struct Source {
    std::uint32_t generation = 1;
    bool alive = false;
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool paused = false;
    bool warnedNoClip = false; // play() without a clip is logged once per source, not every frame
    float pan = 0.0f;
    AudioVoiceId own; // the own clip's voice while it plays
};

} // namespace

struct AudioMixer::Impl {
    std::vector<Voice> voices;
    std::vector<std::uint32_t> freeVoices;
    // release() must find its slot in here, so a slot is listed exactly as long as its voice is
    // alive.
    std::vector<std::uint32_t> active; // live voice slots in start order (fixes the summing order)
    std::vector<Source> sources;
    std::vector<std::uint32_t> freeSources;
    std::function<void(const AudioEvent&)> sink;
    std::uint64_t frame = 0;
    double gameTime = 0.0;
    // Output frames so far. They count on during a global pause too, so event stamps follow the
    // output and not the voices.
    std::uint64_t mixed = 0;
    float master = 1.0f;
    bool pausedAll = false;
    std::vector<float> scratch; // float mix for the int16 path
    // Filled side by side with endedAt: entry i of both describes the same voice.
    std::vector<std::uint32_t> endedScratch;
    std::vector<std::uint64_t> endedAt;

    // The pointer goes into the vector, so createSource() can invalidate it. Keep the id and look
    // it up again rather than storing the pointer.
    Source* source(AudioSourceId id) {
        if (!id.valid() || id.slot >= sources.size()) return nullptr;
        Source& s = sources[id.slot];
        return s.alive && s.generation == id.generation ? &s : nullptr;
    }
    const Source* source(AudioSourceId id) const { return const_cast<Impl*>(this)->source(id); }
    Voice* voice(AudioVoiceId id) {
        if (!id.valid() || id.slot >= voices.size()) return nullptr;
        Voice& v = voices[id.slot];
        return v.alive && v.generation == id.generation ? &v : nullptr;
    }
    const Voice* voice(AudioVoiceId id) const { return const_cast<Impl*>(this)->voice(id); }

    AudioSourceId sourceIdOf(std::uint32_t slot) const { return {slot, sources[slot].generation}; }

    // Calls the sink synchronously, in the middle of the operation that caused the event. The
    // source id is built from the slot's current generation, so events have to go out before that
    // generation moves on.
    void emit(AudioEventKind kind, std::uint32_t sourceSlot, AudioVoiceId voiceId, const AudioClipPtr& clip,
              bool oneShot, std::uint64_t sampleFrame) {
        if (!sink) return;
        AudioEvent e;
        e.kind = kind;
        e.source = sourceIdOf(sourceSlot);
        e.voice = voiceId;
        e.clip = clip ? clip->name() : std::string();
        e.oneShot = oneShot;
        e.frame = frame;
        e.gameTime = gameTime;
        e.sampleFrame = sampleFrame;
        sink(e);
    }

    // Takes a freed slot if there is one, else grows the vector. `clip` must not be null and the
    // source slot must be live; play() and playOneShot() check both first.
    AudioVoiceId startVoice(std::uint32_t sourceSlot, AudioClipPtr clip, float volumeScale, bool oneShot) {
        std::uint32_t slot;
        if (!freeVoices.empty()) {
            slot = freeVoices.back();
            freeVoices.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(voices.size());
            voices.emplace_back();
        }
        Voice& v = voices[slot];
        v.alive = true;
        v.source = sourceSlot;
        v.clip = std::move(clip);
        v.pos = 0;
        v.volumeScale = volumeScale;
        v.oneShot = oneShot;
        // Has to come before the zero-length case below, since release() expects the slot in
        // `active`.
        active.push_back(slot);
        AudioVoiceId id{slot, v.generation};
        emit(AudioEventKind::Started, sourceSlot, id, v.clip, oneShot, mixed);
        if (v.clip->frames() == 0) {
            // Nothing to hear: it ends the moment it starts.
            emit(AudioEventKind::Ended, sourceSlot, id, v.clip, oneShot, mixed);
            release(slot);
            return id;
        }
        return id;
    }

    // Frees a voice slot without an event.
    void release(std::uint32_t slot) {
        Voice& v = voices[slot];
        Source& s = sources[v.source];
        // Compared before the generation moves on, as the ids would no longer match afterwards. A
        // one-shot does not match, so its end leaves the own playback in place.
        if (s.own == AudioVoiceId{slot, v.generation}) s.own = {};
        v.alive = false;
        v.clip.reset();
        // From here on, ids given out for this voice are stale, even before the slot is reused.
        v.generation = nextGeneration(v.generation);
        freeVoices.push_back(slot);
        // Erases the found position unchecked, so the slot must be live; releasing it twice would
        // break this. Erasing keeps the start order of the rest.
        active.erase(std::find(active.begin(), active.end(), slot));
    }

    // Ends a voice early. What the event needs is copied first, because release() drops the clip
    // and changes the generation; the sink then already sees the voice as gone.
    void cut(std::uint32_t slot) {
        Voice& v = voices[slot];
        AudioClipPtr clip = v.clip;
        AudioVoiceId id{slot, v.generation};
        std::uint32_t src = v.source;
        bool oneShot = v.oneShot;
        release(slot);
        emit(AudioEventKind::Stopped, src, id, clip, oneShot, mixed);
    }

    void cutAllOf(std::uint32_t sourceSlot) {
        // Copy: cut() edits `active`.
        std::vector<std::uint32_t> slots;
        for (std::uint32_t slot : active)
            if (voices[slot].source == sourceSlot) slots.push_back(slot);
        for (std::uint32_t slot : slots) cut(slot);
    }

    // Clip frames to move per output frame, in 32.32 fixed point. A 22050 Hz clip at pitch 1 gives
    // 0.5 * 2^32 = 2147483648, so each clip frame spans two output frames. Rounding once here
    // leaves the stepping itself in exact integers.
    static std::uint64_t stepOf(const Voice& v, const Source& s) {
        double step = static_cast<double>(s.pitch) * v.clip->frequency() / kSampleRate * kFracOne;
        return static_cast<std::uint64_t>(std::llround(step));
    }

    // Runs a voice for up to n output frames, adding into out (interleaved stereo) when out is given
    // and the gain is audible. Returns the frames it lasted; `ended` tells whether it reached the end.
    static std::uint64_t run(Voice& v, std::uint64_t step, bool loop, float gainL, float gainR, float* out,
                             std::uint64_t n, bool& ended) {
        ended = false;
        // Pitch 0 holds the voice: it lasts the whole block without moving. This also keeps the
        // division by `step` below from dividing by zero.
        if (step == 0) return n;
        const std::uint64_t frames = v.clip->frames();
        // The shift leaves 32 bits for the frame index, which bounds the clip length. It is not 0
        // here, because startVoice() releases empty clips at once, so the modulo operations are
        // defined.
        const std::uint64_t end = frames << kFracBits;
        // Silent voices skip the sample loop and jump ahead in one calculation. It must give the
        // same positions and end frames as the loop, or muting would change when a voice ends.
        if (out == nullptr || (gainL == 0.0f && gainR == 0.0f)) {
            if (!loop) {
                // Rounds up to the number of steps that reach the end. With 10 frames left and a
                // step of 1.5 it is 7, and the sample loop also stops after 7 steps, at 10.5.
                std::uint64_t toEnd = (end - v.pos + step - 1) / step;
                if (toEnd <= n) {
                    v.pos = end;
                    ended = true;
                    return toEnd;
                }
                v.pos += step * n;
            } else {
                // The distance is reduced before it is added, so the sum stays below twice the
                // clip length.
                v.pos = (v.pos + (step * n) % end) % end;
            }
            return n;
        }
        const float* smp = v.clip->samples().data();
        const bool stereo = v.clip->channels() == 2;
        std::uint64_t pos = v.pos;
        for (std::uint64_t i = 0; i < n; ++i) {
            std::uint64_t idx = pos >> kFracBits;
            // The low 32 bits are the way to the next frame. At position 2.25, between samples 0.4
            // and 0.8, the output is 0.4 + 0.4 * 0.25 = 0.5.
            float frac = static_cast<float>(static_cast<double>(pos & kFracMask) / kFracOne);
            std::uint64_t next = idx + 1;
            bool hasNext = next < frames;
            // A looping clip blends its last frame into its first, which avoids a step at the
            // seam. Without looping the last frame blends towards silence, and nothing is read
            // past the samples.
            if (!hasNext && loop) {
                next = 0;
                hasNext = true;
            }
            if (stereo) {
                float l0 = smp[idx * 2], r0 = smp[idx * 2 + 1];
                float l1 = hasNext ? smp[next * 2] : 0.0f, r1 = hasNext ? smp[next * 2 + 1] : 0.0f;
                out[i * 2] += (l0 + (l1 - l0) * frac) * gainL;
                out[i * 2 + 1] += (r0 + (r1 - r0) * frac) * gainR;
            } else {
                float a = smp[idx];
                float b = hasNext ? smp[next] : 0.0f;
                float s = a + (b - a) * frac;
                out[i * 2] += s * gainL;
                out[i * 2 + 1] += s * gainR;
            }
            pos += step;
            if (pos >= end) {
                if (!loop) {
                    v.pos = end;
                    ended = true;
                    return i + 1;
                }
                // A modulo rather than one subtraction, since a step can be longer than a short
                // clip: a step of 8 in a 3-frame clip may pass the end several times.
                pos %= end;
            }
        }
        v.pos = pos;
        return n;
    }

    // Runs every voice for n frames, adding into `out`, or only moving time on when `out` is null.
    // Voices that finish are collected first and released after the loop, because release() edits
    // `active` while the loop walks it.
    void mixInto(float* out, std::uint64_t n) {
        if (out) std::fill(out, out + n * kChannels, 0.0f);
        if (pausedAll) {
            mixed += n;
            return;
        }
        endedScratch.clear();
        endedAt.clear();
        for (std::uint32_t slot : active) {
            Voice& v = voices[slot];
            const Source& s = sources[v.source];
            if (s.paused) continue;
            // Mute only zeroes the gain, so run() still moves the voice on and it ends on
            // schedule.
            float gain = s.mute ? 0.0f : master * s.volume * v.volumeScale;
            // Balance: the far side fades out linearly, the near side stays at full gain.
            float gainL = gain * std::min(1.0f, 1.0f - s.pan);
            // With pan 0.5 the left side gets half the gain and the right side min(1, 1.5) = 1,
            // the full gain.
            float gainR = gain * std::min(1.0f, 1.0f + s.pan);
            bool loop = !v.oneShot && s.loop;
            bool ended = false;
            std::uint64_t lasted = run(v, stepOf(v, s), loop, gainL, gainR, out, n, ended);
            if (ended) {
                endedScratch.push_back(slot);
                // The end is placed inside the block: a voice lasting 7 frames of a block that
                // starts at 1000 is stamped 1007.
                endedAt.push_back(mixed + lasted);
            }
        }
        for (std::size_t i = 0; i < endedScratch.size(); ++i) {
            std::uint32_t slot = endedScratch[i];
            Voice& v = voices[slot];
            AudioClipPtr clip = v.clip;
            AudioVoiceId id{slot, v.generation};
            std::uint32_t src = v.source;
            bool oneShot = v.oneShot;
            release(slot);
            emit(AudioEventKind::Ended, src, id, clip, oneShot, endedAt[i]);
        }
        // Raised only after the events, since the end stamps and any voice started from the sink
        // count from the start of this block.
        mixed += n;
    }
};

AudioMixer::AudioMixer() : impl_(std::make_unique<Impl>()) {}
// Defined here because deleting through the unique_ptr needs the complete Impl, which the header
// only declares.
AudioMixer::~AudioMixer() = default;

void AudioMixer::setClock(std::uint64_t frame, double gameTime) {
    impl_->frame = frame;
    impl_->gameTime = gameTime;
}

void AudioMixer::setEventSink(std::function<void(const AudioEvent&)> sink) { impl_->sink = std::move(sink); }

AudioSourceId AudioMixer::createSource() {
    auto& m = *impl_;
    std::uint32_t slot;
    if (!m.freeSources.empty()) {
        slot = m.freeSources.back();
        m.freeSources.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m.sources.size());
        m.sources.emplace_back();
    }
    Source& s = m.sources[slot];
    std::uint32_t generation = s.generation;
    // A reused slot gets default settings but keeps its generation, which destroySource() has
    // already moved on, so old ids stay stale.
    s = Source{};
    s.generation = generation;
    s.alive = true;
    return {slot, generation};
}

void AudioMixer::destroySource(AudioSourceId id) {
    auto& m = *impl_;
    Source* s = m.source(id);
    if (!s) return;
    // Done while the source is still alive under its old generation, so the Stopped events carry
    // the id the caller knows.
    m.cutAllOf(id.slot);
    s->alive = false;
    s->clip.reset();
    s->generation = nextGeneration(s->generation);
    m.freeSources.push_back(id.slot);
}

bool AudioMixer::exists(AudioSourceId id) const { return impl_->source(id) != nullptr; }

void AudioMixer::setClip(AudioSourceId id, AudioClipPtr clip) {
    Source* s = impl_->source(id);
    // Setting the same clip again is a no-op, so a caller can repeat it every frame without
    // cutting the playback.
    if (!s || s->clip == clip) return;
    if (Voice* own = impl_->voice(s->own)) impl_->cut(static_cast<std::uint32_t>(own - impl_->voices.data()));
    s->clip = std::move(clip);
}

AudioClipPtr AudioMixer::clip(AudioSourceId id) const {
    const Source* s = impl_->source(id);
    return s ? s->clip : nullptr;
}

void AudioMixer::setVolume(AudioSourceId id, float volume) {
    if (Source* s = impl_->source(id)) s->volume = clamp01(volume);
}
float AudioMixer::volume(AudioSourceId id) const {
    const Source* s = impl_->source(id);
    return s ? s->volume : 0.0f;
}

void AudioMixer::setPitch(AudioSourceId id, float pitch) {
    // NaN would pass through std::clamp unchanged and reach the rounding in stepOf(), so
    // non-finite values fall back to normal speed.
    if (Source* s = impl_->source(id)) s->pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, kMaxPitch) : 1.0f;
}
float AudioMixer::pitch(AudioSourceId id) const {
    const Source* s = impl_->source(id);
    return s ? s->pitch : 1.0f;
}

void AudioMixer::setLoop(AudioSourceId id, bool loop) {
    if (Source* s = impl_->source(id)) s->loop = loop;
}
bool AudioMixer::loop(AudioSourceId id) const {
    const Source* s = impl_->source(id);
    return s && s->loop;
}

void AudioMixer::setPan(AudioSourceId id, float pan) {
    if (Source* s = impl_->source(id)) s->pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
}
float AudioMixer::pan(AudioSourceId id) const {
    const Source* s = impl_->source(id);
    return s ? s->pan : 0.0f;
}

void AudioMixer::setMute(AudioSourceId id, bool mute) {
    if (Source* s = impl_->source(id)) s->mute = mute;
}
bool AudioMixer::mute(AudioSourceId id) const {
    const Source* s = impl_->source(id);
    return s && s->mute;
}

// Events come in a fixed order: Stopped for the old playback, Resumed if the source was paused,
// then Started. All carry the same sample frame.
AudioVoiceId AudioMixer::play(AudioSourceId id) {
    auto& m = *impl_;
    Source* s = m.source(id);
    if (!s) return {};
    if (!s->clip) {
        if (!s->warnedNoClip) Log::warn(str("audio: play() on source ", id.slot, " without a clip"));
        s->warnedNoClip = true;
        return {};
    }
    if (Voice* own = m.voice(s->own)) m.cut(static_cast<std::uint32_t>(own - m.voices.data()));
    if (s->paused) {
        s->paused = false;
        m.emit(AudioEventKind::Resumed, id.slot, {}, s->clip, false, m.mixed);
    }
    AudioVoiceId v = m.startVoice(id.slot, s->clip, 1.0f, false);
    // An empty clip has already ended inside startVoice(), so its stale id is returned but not
    // kept as `own`.
    if (m.voice(v)) s->own = v;
    return v;
}

// Unlike play(), this does not unpause: on a paused source the voice starts but stays at its
// beginning until unpause() or play(). A negative or non-finite scale becomes 0, while one above 1
// is kept.
AudioVoiceId AudioMixer::playOneShot(AudioSourceId id, AudioClipPtr clip, float volumeScale) {
    auto& m = *impl_;
    if (!m.source(id)) return {};
    if (!clip) {
        Log::warn("audio: one-shot without a clip");
        return {};
    }
    return m.startVoice(id.slot, std::move(clip), std::max(0.0f, std::isfinite(volumeScale) ? volumeScale : 0.0f),
                        true);
}

// Leaves the paused flag as it is; play() and unpause() clear it.
void AudioMixer::stop(AudioSourceId id) {
    if (impl_->source(id)) impl_->cutAllOf(id.slot);
}

void AudioMixer::pause(AudioSourceId id) {
    Source* s = impl_->source(id);
    // Only a real change emits an event, so repeated calls stay silent. The source can be paused
    // with nothing playing.
    if (!s || s->paused) return;
    s->paused = true;
    impl_->emit(AudioEventKind::Paused, id.slot, {}, s->clip, false, impl_->mixed);
}

void AudioMixer::unpause(AudioSourceId id) {
    Source* s = impl_->source(id);
    if (!s || !s->paused) return;
    s->paused = false;
    impl_->emit(AudioEventKind::Resumed, id.slot, {}, s->clip, false, impl_->mixed);
}

bool AudioMixer::isPaused(AudioSourceId id) const {
    const Source* s = impl_->source(id);
    return s && s->paused;
}

// A global pause is not considered here: a voice frozen by setPausedAll() still counts as playing.
bool AudioMixer::isPlaying(AudioSourceId id) const {
    const Source* s = impl_->source(id);
    return s && !s->paused && impl_->voice(s->own) != nullptr;
}

std::size_t AudioMixer::voiceCount(AudioSourceId id) const {
    if (!impl_->source(id)) return 0;
    return static_cast<std::size_t>(std::count_if(impl_->active.begin(), impl_->active.end(), [&](std::uint32_t slot) {
        return impl_->voices[slot].source == id.slot;
    }));
}

double AudioMixer::time(AudioSourceId id) const {
    const Source* s = impl_->source(id);
    if (!s) return 0.0;
    const Voice* v = impl_->voice(s->own);
    if (!v) return 0.0;
    // Clip time, so pitch plays no part: frame 22050 of a 44100 Hz clip is 0.5 seconds.
    return static_cast<double>(v->pos) / kFracOne / v->clip->frequency();
}

void AudioMixer::setTime(AudioSourceId id, double seconds) {
    Source* s = impl_->source(id);
    if (!s) return;
    Voice* v = impl_->voice(s->own);
    if (!v) return;
    double frames = std::isfinite(seconds) ? seconds * v->clip->frequency() : 0.0;
    // The last frame, not the end, is the limit, so run() always starts on a readable sample. A
    // 10-frame clip is clamped to frame 9 and then ends through normal mixing.
    double last = static_cast<double>(v->clip->frames() - 1);
    frames = std::clamp(frames, 0.0, last);
    v->pos = static_cast<std::uint64_t>(std::llround(frames * kFracOne));
}

bool AudioMixer::isPlaying(AudioVoiceId id) const {
    const Voice* v = impl_->voice(id);
    return v && !impl_->sources[v->source].paused;
}

void AudioMixer::stop(AudioVoiceId id) {
    if (impl_->voice(id)) impl_->cut(id.slot);
}

std::size_t AudioMixer::voiceCount() const { return impl_->active.size(); }

void AudioMixer::setMasterVolume(float volume) { impl_->master = clamp01(volume); }
float AudioMixer::masterVolume() const { return impl_->master; }
void AudioMixer::setPausedAll(bool paused) { impl_->pausedAll = paused; }
bool AudioMixer::pausedAll() const { return impl_->pausedAll; }

void AudioMixer::mix(std::span<float> out) {
    impl_->mixInto(out.data(), out.size() / kChannels);
}

void AudioMixer::mix(std::span<std::int16_t> out) {
    auto& m = *impl_;
    std::uint64_t n = out.size() / kChannels;
    m.scratch.resize(static_cast<std::size_t>(n) * kChannels);
    m.mixInto(m.scratch.data(), n);
    // Clipped before scaling, because summed voices can exceed full level and would not fit 16
    // bits. The range is symmetric: -1 gives -32767 and 1 gives 32767.
    for (std::size_t i = 0; i < m.scratch.size(); ++i) {
        float v = std::clamp(m.scratch[i], -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
}

void AudioMixer::advance(std::uint64_t frames) {
    // For 3000000 frames this makes two pieces of 1048576 and one of 902848. A 44100 Hz clip at
    // pitch 8 has a step of 2^35, so step times piece is 2^55 and fits 64 bits.
    while (frames > 0) {
        std::uint64_t n = std::min(frames, kAdvanceChunk);
        impl_->mixInto(nullptr, n);
        frames -= n;
    }
}

std::uint64_t AudioMixer::mixedFrames() const { return impl_->mixed; }

} // namespace engine
