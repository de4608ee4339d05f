#pragma once
// The gameplay scene's sound effects and its two continuous sounds (the gun mount's hum and the train's
// running noise). Every effect is a one-shot on `effectsSource`; the continuous sounds are started and
// stopped only when their playing state changes, so "play" every frame keeps one playback.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClipAsset;
class AudioSource;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class SoundManager : public engine::Component {
public:
    engine::Ref<engine::AudioClipAsset> targetHitSound;
    /// Ambience slot; played by the scene's own sources, never by code.
    engine::Ref<engine::AudioClipAsset> ambienceSounf;
    /// The clip of the last playSoundEffect request, played by playSound.
    engine::Ref<engine::AudioClipAsset> soundClip;
    /// Background music; plays as the scene sets it up.
    engine::Ref<engine::AudioSource> bgSource;
    engine::Ref<engine::AudioSource> effectsSource;
    /// The gun-mount movement sound (looping in the scene).
    engine::Ref<engine::AudioSource> movementSource;
    /// The train's running sound (looping in the scene).
    engine::Ref<engine::AudioSource> trainSound;

    void playShootSound(engine::Ref<engine::AudioClipAsset> shootSound);
    void playMovementSound();
    void stopMovementSound();
    void playeTrainSound();
    void stopTrainSound();
    /// Remembers the clip and plays it `delayTime` seconds of game time later (0: next frame).
    void playSoundEffect(engine::Ref<engine::AudioClipAsset> clip, float delayTime);
    void playSound();
    void playTargetSound();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<SoundManager>& t);
};

} // namespace game
