/*
 * Keeps an SDL playback queue filled from the mixer. open() must succeed before update() has any
 * effect; from then on each update measures what is still queued and mixes only the shortfall, so
 * the device sets the pace and the elapsed time is ignored. The ownership flags set in open() tell
 * the destructor what to shut down.
 */
#include "engine/audio/SdlAudioOutput.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// One frame holds a sample for each channel: 2 channels of 2 bytes make 4 bytes. SDL reports the
// queue in bytes, so this turns its sizes into frames.
constexpr std::uint32_t kBytesPerFrame = AudioMixer::kChannels * sizeof(std::int16_t);
// Device buffer in frames: small, so the queue (not the device) sets the latency.
constexpr Uint16 kDeviceFrames = 512;
} // namespace

struct SdlAudioOutput::Impl {
    AudioMixer& mixer;
    double ahead;
    SDL_AudioDeviceID device = 0;
    bool ownsSubsystem = false; // we initialised SDL's audio subsystem and quit it on close
    bool ownsDriver = false;    // we started the dummy driver directly (subsystem init failed)
    std::vector<std::int16_t> buffer;

    Impl(AudioMixer& m, double a) : mixer(m), ahead(a) {}

    bool tryOpen() {
        SDL_AudioSpec want{};
        want.freq = AudioMixer::kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = AudioMixer::kChannels;
        want.samples = kDeviceFrames;
        want.callback = nullptr; // queued mode: SDL never calls into us
        SDL_AudioSpec have{};
        // No allowed changes: SDL converts from our format to the device's if it must.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        // SDL returns 0 on failure and never as an opened device's id, so 0 doubles as "closed"
        // throughout.
        return device != 0;
    }
};

SdlAudioOutput::SdlAudioOutput(AudioMixer& mixer, double aheadSeconds)
    : impl_(std::make_unique<Impl>(mixer, aheadSeconds > 0.0 ? aheadSeconds : 0.05)) {}

// The device goes before the subsystem it runs on. If SDL audio was already running when open()
// was called, neither flag is set and it is left running.
SdlAudioOutput::~SdlAudioOutput() {
    if (impl_->device != 0) SDL_CloseAudioDevice(impl_->device);
    if (impl_->ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    else if (impl_->ownsDriver) SDL_AudioQuit();
}

bool SdlAudioOutput::open() {
    auto& m = *impl_;
    if (m.device != 0) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::warn(str("audio: SDL audio init failed (", SDL_GetError(), "); trying the dummy driver"));
            if (SDL_AudioInit("dummy") != 0) {
                Log::error(str("audio: dummy driver failed too (", SDL_GetError(), "); no sound"));
                return false;
            }
            m.ownsDriver = true;
        } else {
            m.ownsSubsystem = true;
        }
    }
    if (!m.tryOpen()) {
        Log::warn(str("audio: cannot open a device on driver '", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "",
                      "' (", SDL_GetError(), "); falling back to the dummy driver"));
        // Drops the driver that could not open a device, so the second tryOpen() runs on the dummy
        // one.
        SDL_AudioQuit();
        if (SDL_AudioInit("dummy") != 0 || !m.tryOpen()) {
            Log::error(str("audio: dummy driver failed too (", SDL_GetError(), "); no sound"));
            return false;
        }
    }
    // SDL opens devices paused; without this the queue would fill once and never drain.
    SDL_PauseAudioDevice(m.device, 0);
    Log::info(str("audio: output open on driver '", driver(), "'"));
    return true;
}

bool SdlAudioOutput::isOpen() const { return impl_->device != 0; }

std::string SdlAudioOutput::driver() const {
    if (impl_->device == 0) return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

std::uint64_t SdlAudioOutput::queuedFrames() const {
    if (impl_->device == 0) return 0;
    return SDL_GetQueuedAudioSize(impl_->device) / kBytesPerFrame;
}

void SdlAudioOutput::update(double /*elapsedSeconds*/) {
    auto& m = *impl_;
    if (m.device == 0) return;
    // With 0.05 s at 44100 Hz the target is 2205 frames. If 1500 are still queued, 705 are mixed,
    // which is 1410 samples or 2820 bytes.
    auto target = static_cast<std::uint64_t>(m.ahead * AudioMixer::kSampleRate);
    std::uint64_t queued = queuedFrames();
    // Also keeps the unsigned subtraction below from wrapping to a huge count.
    if (queued >= target) return;
    std::uint64_t frames = target - queued;
    m.buffer.resize(static_cast<std::size_t>(frames) * AudioMixer::kChannels);
    m.mixer.mix(std::span<std::int16_t>(m.buffer));
    // SDL copies the samples into its queue, so the buffer can be reused by the next update.
    if (SDL_QueueAudio(m.device, m.buffer.data(), static_cast<Uint32>(m.buffer.size() * sizeof(std::int16_t))) != 0)
        Log::warn(str("audio: queueing failed (", SDL_GetError(), ")"));
}

} // namespace engine
