/*
 * Connects the component's public fields to a source in the shared mixer. sync() creates the mixer
 * source on first need and copies the fields over; play(), playOneShot() and isPlaying() run it
 * first so they act on current values, and syncAll() repeats it once per audio step. Components
 * enter a shared list in onCreate(), and entries whose object is gone are dropped in syncAll().
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
std::vector<Ref<AudioSource>>& live() {
    static std::vector<Ref<AudioSource>> list;
    return list;
}
} // namespace

void AudioSource::sync() {
    AudioMixer& m = AudioSystem::mixer();
    if (!m.exists(source_)) source_ = m.createSource();
    const AudioClipAsset* asset = clip.get();
    AudioClipPtr wanted = asset ? asset->clip : nullptr;
    // Replacing the clip cuts the own playback in the mixer, so a changed `clip` field takes
    // effect here.
    if (m.clip(source_) != wanted) m.setClip(source_, wanted);
    m.setVolume(source_, volume);
    m.setPitch(source_, pitch);
    m.setLoop(source_, loop);
    m.setMute(source_, mute);
    // Pan from where the source lies relative to the listener: fully to a side at 90 degrees off its
    // forward axis, scaled by how spatial the source is.
    float pan = 0.0f;
    if (spatialBlend > 0.0f)
        if (AudioListener* l = AudioListener::current()) {
            const glm::vec3 local = l->transform().inverseTransformPoint(transform().position());
            const float len = std::sqrt(local.x * local.x + local.z * local.z);
            // Height is ignored. A source at local x 3, z 4 has length 5 and pan 0.6, which a
            // blend of 0.5 halves to 0.3. Directly above, below or at the listener there is no
            // direction, so the pan stays centred and the division is skipped.
            if (len > 1e-6f) pan = std::clamp(local.x / len, -1.0f, 1.0f) * std::clamp(spatialBlend, 0.0f, 1.0f);
        }
    m.setPan(source_, pan);
}

void AudioSource::play() {
    sync();
    AudioSystem::mixer().play(source_);
}

void AudioSource::stop() {
    if (AudioSystem::mixer().exists(source_)) AudioSystem::mixer().stop(source_);
}

void AudioSource::pause() {
    if (AudioSystem::mixer().exists(source_)) AudioSystem::mixer().pause(source_);
}

void AudioSource::unpause() {
    if (AudioSystem::mixer().exists(source_)) AudioSystem::mixer().unpause(source_);
}

void AudioSource::playOneShot(Ref<AudioClipAsset> oneShot, float volumeScale) {
    const AudioClipAsset* asset = oneShot.get();
    if (!asset || !asset->clip) return;
    sync();
    AudioSystem::mixer().playOneShot(source_, asset->clip, volumeScale);
}

bool AudioSource::isPlaying() {
    if (!AudioSystem::mixer().exists(source_)) return false;
    // Applies a changed clip first, so a playback that the change cuts is not reported as playing.
    sync();
    return AudioSystem::mixer().isPlaying(source_);
}

double AudioSource::time() { return AudioSystem::mixer().time(source_); }
void AudioSource::setTime(double seconds) { AudioSystem::mixer().setTime(source_, seconds); }

void AudioSource::onCreate() {
    // Keeps a repeated call from listing the component twice.
    if (!listed_) {
        live().push_back(Ref<AudioSource>(this));
        listed_ = true;
    }
}

void AudioSource::onEnabled() {
    // Without a clip, play() would only log a warning.
    if (playOnAwake && clip.exists()) play();
}

void AudioSource::onDisabled() { stop(); }

void AudioSource::onEngineDetach() {
    AudioSystem::mixer().destroySource(source_);
    // With the id cleared, a later play() makes a new mixer source through sync().
    source_ = {};
}

void AudioSource::fields(FieldVisitor& v) {
    FIELD(v, clip);
    FIELD(v, volume);
    FIELD(v, pitch);
    FIELD(v, loop);
    FIELD(v, playOnAwake);
    FIELD(v, mute);
    FIELD(v, spatialBlend);
}

void AudioSource::methods(MethodTable<AudioSource>& t) {
    METHOD(t, play);
    METHOD(t, stop);
    METHOD(t, pause);
    METHOD(t, unpause);
    METHOD(t, playOneShot);
    METHOD(t, isPlaying);
    METHOD(t, time);
    METHOD(t, setTime);
}

void AudioSource::syncAll() {
    auto& list = live();
    std::erase_if(list, [](const Ref<AudioSource>& r) { return !r.exists(); });
    // Components that have not used the mixer yet are skipped, so no source is created for them
    // here.
    for (const auto& r : list)
        if (AudioSource* s = r.get(); s && AudioSystem::mixer().exists(s->source_)) s->sync();
}

} // namespace engine
