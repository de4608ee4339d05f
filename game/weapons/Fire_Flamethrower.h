#pragma once
#include "engine/core/Component.h"

namespace engine {
class AudioClipAsset;
class AudioSource;
class FieldVisitor;
class ParticleEmitter;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// A flamethrower for an on-screen button: the flame emitter on with a looping firing sound, then off
/// with a wind-down. Does nothing by itself.
/// Layout: an AudioSource on its own object; the flame emitter is set in the scene.
class Fire_Flamethrower : public engine::Component {
public:
    engine::Ref<engine::AudioClipAsset> FiringSound;
    engine::Ref<engine::AudioClipAsset> stopfiringSound;
    /// This object's audio source, found at start.
    engine::Ref<engine::AudioSource> audio;
    bool hasSound = false;
    engine::Ref<engine::ParticleEmitter> flames;

    void shootFire();
    void stopShootingFire();

    void onCreate() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Fire_Flamethrower>& t);
};

} // namespace game
