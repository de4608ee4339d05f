#pragma once
// Plays audio clips on its object through the process-wide mixer (AudioSystem): its own clip (play,
// stop, pause, unpause, looping) and any number of overlapping one-shots that leave the own clip alone.
// The public fields are the settings; they reach the mixer at each call and once per frame, so a scene,
// a script or code may set them at any time. Changing `clip` while it plays stops the own playback.
// `isPlaying` is the own clip playing (not paused, not ended); it follows the clip's length and the
// pitch, since the mixer advances by real time. Disabling the component or deactivating its object stops
// its sound; destroying it cuts every voice.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

template <class T> class MethodTable;
class AudioClipAsset;

class AudioSource : public Component {
public:
    Ref<AudioClipAsset> clip;
    float volume = 1.0f;       // linear gain in [0, 1]
    float pitch = 1.0f;        // playback speed factor (2: an octave up, half as long)
    bool loop = false;
    bool playOnAwake = true;   // start the clip when the component becomes live
    bool mute = false;         // keeps playing silently
    float spatialBlend = 0.0f; // 0: plain stereo; 1: panned from the listener's point of view

    void play();
    void stop();
    void pause();
    void unpause();
    /// Plays `oneShot` over whatever plays, at `volumeScale` times the source volume.
    void playOneShot(Ref<AudioClipAsset> oneShot, float volumeScale = 1.0f);
    bool isPlaying();
    /// Position of the own clip in seconds (0 when it does not play).
    double time();
    void setTime(double seconds);

    AudioSourceId mixerSource() const { return source_; }

    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;
    void onEngineDetach() override;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<AudioSource>& t);

    /// Pushes every live source's settings to the mixer (engine side, audio step).
    static void syncAll();

private:
    void sync();
    AudioSourceId source_;
    bool listed_ = false;
};

} // namespace engine
