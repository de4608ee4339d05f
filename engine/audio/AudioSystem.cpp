/*
 * Owns the process-wide mixer and the output that pulls from it, and hooks both into the engine's
 * frame. There is an output at all times: the null one serves until setOutput() supplies another,
 * and again when it is given null. The input phase stamps the clock, and the audio phase pushes
 * settings and then updates the output.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/app/Engine.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct State {
    AudioMixer mixer; // declared first: outputs refer to it and must go first
    std::unique_ptr<AudioOutput> output;
    NullAudioOutput* null = nullptr;
    State() { useNull(); }
    ~State() { output.reset(); }
    void useNull() {
        // The old output goes before its replacement is built, so the two never share the mixer.
        output.reset();
        auto n = std::make_unique<NullAudioOutput>(mixer);
        null = n.get();
        output = std::move(n);
    }
};
State& state() {
    static State s;
    return s;
}

} // namespace

AudioMixer& AudioSystem::mixer() { return state().mixer; }
NullAudioOutput* AudioSystem::nullOutput() { return state().null; }

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
    State& s = state();
    if (!output) {
        s.useNull();
        return;
    }
    s.output.reset();
    s.mixer.setEventSink(nullptr);
    // The object it pointed to has just been destroyed with the old output.
    s.null = nullptr;
    s.output = std::move(output);
}

void installAudioSystem(Engine& engine) {
    State& s = state();
    // Installing goes back to the null output, even if another one was set before.
    if (!s.null) s.useNull();
    s.null->clear();
    AudioListener::clearAll();
    s.mixer.setMasterVolume(1.0f);
    s.mixer.setPausedAll(false);
    Resources::registerLoader<AudioClipAsset>(
        "clip", [](const std::string& path) -> std::unique_ptr<Asset> { return AudioClipAsset::load(path); });
    // Events of this frame (plays from hooks, routines, animation events) carry this frame's stamp.
    engine.addSystem(Phase::Input, [] { state().mixer.setClock(Time::frameCount(), Time::gameTime()); });
    // Settings go first, so the output mixes with this frame's values.
    engine.addSystem(Phase::Audio, [] {
        AudioSource::syncAll();
        AudioListener::syncAll();
        if (State& st = state(); st.output) st.output->update(Time::realFrameTime());
    });
}

} // namespace engine
