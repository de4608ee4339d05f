#pragma once
#include "engine/core/Component.h"

namespace engine {
class AnimationController;
class AudioClipAsset;
class AudioSource;
class FieldVisitor;
class ParticleEmitter;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// The flamethrower turret while it is selected (`atFlame`): the flame emitter, a looping firing sound
/// with a wind-down and the "Firing" bool of its own controller. Selected for the first time it shows
/// off once (firing loop, flames on, the trigger "DemoFire"); the pointer steers it and the key "f"
/// fires while selected; after rotate() it turns idly until deselected.
/// Layout: an AnimationController and an AudioSource on its own object; the flame emitter is set in
/// the scene.
class flameThrower : public engine::Component {
public:
    /// The controller on this object, found at start.
    engine::Ref<engine::AnimationController> anim;
    engine::Ref<engine::AudioClipAsset> FiringSound;
    engine::Ref<engine::AudioClipAsset> stopfiringSound;
    /// This object's audio source, found at start.
    engine::Ref<engine::AudioSource> audio;
    bool hasSound = false;
    /// The selection demo has run.
    bool didFire = false;
    /// The turret turns idly about its vertical axis.
    bool rotating = false;
    engine::Ref<engine::ParticleEmitter> flames;

    void shootFire();
    void stopShootingFire();
    void rotate() { rotating = true; }

    void onCreate() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<flameThrower>& t);
};

} // namespace game
