#pragma once
#include "engine/core/Component.h"

namespace engine {
class AnimationController;
class AudioClipAsset;
class AudioSource;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// A lightning gun's firing look and sound for an on-screen button: the "Firing" bool of the firing
/// controller, a looping firing sound and a wind-down. Does nothing by itself.
/// Layout: an AudioSource on its own object; the firing controller is set in the scene.
class Fire_LightningGun : public engine::Component {
public:
    /// The firing effect's controller, set in the scene.
    engine::Ref<engine::AnimationController> firingAnimation;
    engine::Ref<engine::AudioClipAsset> FiringSound;
    engine::Ref<engine::AudioClipAsset> stopfiringSound;
    /// This object's audio source, found at start.
    engine::Ref<engine::AudioSource> audio;
    bool hasSound = false;

    void fireLightning();
    void stopLightning();

    void onCreate() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Fire_LightningGun>& t);
};

} // namespace game
