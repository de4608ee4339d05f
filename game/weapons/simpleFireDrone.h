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

/// The drone's firing look and sound while the drone is selected (`atDrone`): the "Firing" bool of two
/// animation controllers, a looping firing sound and a wind-down. Selected for the first time, it shows
/// off once (firing loop and the trigger "DemoFire"). The key "f" runs only the firing effect, silently,
/// selected or not.
/// Layout: an AnimationController and an AudioSource on its own object.
class simpleFireDrone : public engine::Component {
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
    bool rotating = false;

    void fireDrone();
    void stopFiringDrone();

    void onCreate() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<simpleFireDrone>& t);
};

} // namespace game
