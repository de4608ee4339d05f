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

/// The showcase cannon: a flash-and-smoke shot while the cannon is selected (`atCannon` on the weapon
/// selection), once by itself and on the key "f"; the pointer turns its mount, and after a shot its
/// turntable turns until the cannon is deselected.
/// Layout: an AnimationController and an AudioSource on its own object.
class Cannon : public engine::Component {
public:
    /// Found on its own object at creation.
    engine::Ref<engine::AnimationController> anim;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::ParticleEmitter> grenadeSmoke;
    engine::Ref<engine::SceneObject> cannonFlash;
    /// Play the audio source's clip on each shot.
    bool hasSound = false;
    /// Has fired since the scene started.
    bool didFire = false;
    /// The turntable turns.
    bool rotating = false;

    /// The cannon created last.
    static engine::Ref<Cannon> instance;

    void FireGrenade();

    void onCreate() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Cannon>& t);

private:
    engine::Routine shot();
};

} // namespace game
