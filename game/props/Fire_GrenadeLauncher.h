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

/// A launcher prop's flash-and-smoke shot, fired when `FireGrenade` is called (by a control, an animation
/// event or another component): trigger "Fire", flash for 0.2 s, then smoke for 1 s.
/// Layout: an AnimationController and an AudioSource on its own object.
class Fire_GrenadeLauncher : public engine::Component {
public:
    /// Found on its own object at creation.
    engine::Ref<engine::AnimationController> anim;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::ParticleEmitter> grenadeSmoke;
    engine::Ref<engine::SceneObject> grenadeFlash;
    /// Play the audio source's clip on each shot.
    bool hasSound = false;

    void FireGrenade();

    void onCreate() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Fire_GrenadeLauncher>& t);

private:
    engine::Routine shot();
};

} // namespace game
