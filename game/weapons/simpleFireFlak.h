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

/// The flak turret's firing look and sound: the "Firing" bool of two animation controllers, a looping
/// firing sound and a wind-down, answered whatever is selected. While the flak is selected (`atFlak`)
/// the pointer steers it and the key "f" fires; selected for the first time it shows off once (firing
/// sound, the trigger "DemoFire") and turns idly until deselected.
/// Layout: an AnimationController and an AudioSource on its own object.
class simpleFireFlak : public engine::Component {
public:
    engine::Ref<engine::AnimationController> firingAnimation;
    /// The controller on this object, found at start.
    engine::Ref<engine::AnimationController> ThisAnim;
    engine::Ref<engine::AudioClipAsset> FiringSound;
    engine::Ref<engine::AudioClipAsset> stopfiringSound;
    /// This object's audio source, found at start.
    engine::Ref<engine::AudioSource> audio;
    bool hasSound = false;
    /// The selection demo has run.
    bool didFire = false;
    /// The turret turns idly about its vertical axis.
    bool rotating = false;

    void fireFlak();
    void stopFiringFlak();
    void rotate() { rotating = true; }

    void onCreate() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<simpleFireFlak>& t);
};

} // namespace game
