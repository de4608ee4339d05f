/*
 * Plays the gameplay sounds through three audio sources: shots, delayed effects and the target hit
 * share effectsSource, while the movement and train sounds have one each. A delayed effect passes
 * from playSoundEffect through soundClip to playSound.
 */
#include "game/weapons/SoundManager.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"

namespace game {

void SoundManager::playShootSound(engine::Ref<engine::AudioClipAsset> shootSound) {
    effectsSource->playOneShot(shootSound);
}

void SoundManager::playMovementSound() {
    if (!movementSource->isPlaying()) movementSource->play();
}

void SoundManager::stopMovementSound() {
    if (movementSource->isPlaying()) movementSource->stop();
}

void SoundManager::playeTrainSound() {
    if (!trainSound->isPlaying()) trainSound->play();
}

void SoundManager::stopTrainSound() {
    if (trainSound->isPlaying()) trainSound->stop();
}

void SoundManager::playSoundEffect(engine::Ref<engine::AudioClipAsset> clip, float delayTime) {
    soundClip = clip;
    // playSound is reached by its name and takes no argument, which is why the clip waits in
    // soundClip; renaming the method means changing this string too.
    callLater("playSound", delayTime);
}

void SoundManager::playSound() { effectsSource->playOneShot(soundClip); }

// Puts the hit clip on effectsSource itself and starts the source, unlike the one-shots, so
// targetHitSound stays as its clip afterwards.
void SoundManager::playTargetSound() {
    engine::AudioSource& source = *effectsSource;
    source.clip = targetHitSound;
    source.play();
}

void SoundManager::fields(engine::FieldVisitor& v) {
    FIELD(v, targetHitSound);
    FIELD(v, ambienceSounf);
    FIELD(v, soundClip);
    FIELD(v, bgSource);
    FIELD(v, effectsSource);
    FIELD(v, movementSource);
    FIELD(v, trainSound);
}

void SoundManager::methods(engine::MethodTable<SoundManager>& t) {
    METHOD(t, playShootSound);
    METHOD(t, playMovementSound);
    METHOD(t, stopMovementSound);
    METHOD(t, playeTrainSound);
    METHOD(t, stopTrainSound);
    METHOD(t, playSoundEffect);
    METHOD(t, playSound);
    METHOD(t, playTargetSound);
}

} // namespace game
