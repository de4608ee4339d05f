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

/// The lightning gun's firing look and sound: the "Firing" bool of two animation controllers, a looping
/// firing sound and a wind-down. Starting needs the lightning gun selected (`atLightning`), stopping
/// always works. Selected for the first time it shows off once (firing loop, the trigger "DemoFire");
/// the pointer steers it and the key "f" fires while selected.
/// Layout: its controllers and audio source are all set in the scene; nothing is looked up.
class simpleFireLightning : public engine::Component {
public:
    engine::Ref<engine::AnimationController> firingAnimation;
    engine::Ref<engine::AnimationController> ThisAnim;
    engine::Ref<engine::AudioClipAsset> FiringSound;
    engine::Ref<engine::AudioClipAsset> stopfiringSound;
    engine::Ref<engine::AudioSource> audio;
    bool hasSound = false;
    /// The selection demo has run.
    bool didFire = false;
    bool rotating = false;

    void fireLightning();
    void stopLightning();

    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<simpleFireLightning>& t);
};

} // namespace game
