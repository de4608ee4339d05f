/*
 * Keeps the mixer's master volume and pause in step with the current listener, the latest enabled
 * one that still exists. The lifecycle hooks maintain two shared lists, and push reads them to set
 * the mixer. Enabling and disabling push at once, while a changed `volume` or `pause` waits for
 * the next push, for example through syncAll.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Registry.h"

#include <vector>

namespace engine {
namespace {
struct ListenerState {
    std::vector<Ref<AudioListener>> enabled; // in the order they were enabled
    std::vector<Ref<AudioListener>> all;     // every listener not destroyed, enabled or not
};
ListenerState& listeners() {
    static ListenerState s;
    return s;
}
void push() {
    ListenerState& s = listeners();
    // Dead references go first, so that an empty `all` below really means no listener is left.
    std::erase_if(s.enabled, [](const Ref<AudioListener>& r) { return !r.exists(); });
    std::erase_if(s.all, [](const Ref<AudioListener>& r) { return !r.exists(); });
    AudioMixer& m = AudioSystem::mixer();
    AudioListener* l = AudioListener::current();
    if (l) {
        m.setMasterVolume(l->volume);
        m.setPausedAll(l->pause);
    } else {
        // A listener that is off leaves sound going on unheard; with no listener at all (headless
        // tools, tests) everything is heard.
        m.setMasterVolume(s.all.empty() ? 1.0f : 0.0f);
        m.setPausedAll(false);
    }
}
} // namespace

AudioListener* AudioListener::current() {
    auto& list = listeners().enabled;
    // Walks from the newest back: with A enabled and then B, B is current, and disabling B hands
    // over to A.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (AudioListener* l = it->get(); l && !l->isDestroyed()) return l;
    return nullptr;
}

void AudioListener::onCreate() { listeners().all.push_back(Ref<AudioListener>(this)); }

void AudioListener::onEnabled() {
    listeners().enabled.push_back(Ref<AudioListener>(this));
    push();
}

void AudioListener::onDisabled() {
    const Ref<AudioListener> self(this);
    std::erase_if(listeners().enabled, [&](const Ref<AudioListener>& r) { return r == self; });
    push();
}

// Edits the lists without a push, so the mixer keeps its settings until the next one.
void AudioListener::onEngineDetach() {
    const Ref<AudioListener> self(this);
    std::erase_if(listeners().enabled, [&](const Ref<AudioListener>& r) { return r == self || !r.exists(); });
    std::erase_if(listeners().all, [&](const Ref<AudioListener>& r) { return r == self || !r.exists(); });
}

void AudioListener::fields(FieldVisitor& v) {
    FIELD(v, volume);
    FIELD(v, pause);
}

// Leaves the mixer as it is; a push on the empty lists then sets full volume and no pause.
void AudioListener::clearAll() {
    listeners().enabled.clear();
    listeners().all.clear();
}

void AudioListener::syncAll() {
    push();
}

} // namespace engine
