#pragma once
#include "engine/core/Component.h"

namespace engine {
class AnimationController;
class AudioSource;
class FieldVisitor;
class ParticleEmitter;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// The grenade launcher, also the anti-aircraft gun's shot effect: a flash-and-smoke shot while the
/// grenade is selected (`atGrenade` on the weapon selection). The player controller calls FireGrenade
/// once per fire press; a launcher never fired by then fires a double shot by itself, and the key "f"
/// fires too.
/// Layout: an AnimationController (trigger "Fire") and an AudioSource on its own object.
class GrenadeLauncher : public engine::Component {
public:
    /// Found on its own object at creation.
    engine::Ref<engine::AnimationController> anim;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::ParticleEmitter> grenadeSmoke;
    engine::Ref<engine::SceneObject> grenadeFlash;
    /// Play the audio source's clip on each shot.
    bool hasSound = false;
    /// Has fired since the scene started.
    bool didFire = false;

    /// The grenade launcher created last.
    static engine::Ref<GrenadeLauncher> instance;
    /// Game seconds between the two shots of the automatic first fire.
    static constexpr double secondShotDelay = 1.0;

    void FireGrenade();

    void onCreate() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<GrenadeLauncher>& t);

private:
    engine::Routine shot();
};

} // namespace game
