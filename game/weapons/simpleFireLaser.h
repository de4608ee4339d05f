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

/// The laser turret's shot while the laser is selected (`atLaser`): the trigger "Fire" on the firing
/// controller and the firing sound once. Selected for the first time it shows off (demoFire): the
/// trigger "DemoFire", half a second later the firing sound looping, two seconds after that the loop
/// ends and the turret starts turning idly until deselected. The pointer steers it and the key "f"
/// shoots while selected.
/// Layout: its controllers and audio source are all set in the scene; nothing is looked up.
class simpleFireLaser : public engine::Component {
public:
    /// The controller that plays the shot.
    engine::Ref<engine::AnimationController> firingAnimation;
    /// The controller that plays the selection demo.
    engine::Ref<engine::AnimationController> ThisAnim;
    engine::Ref<engine::AudioClipAsset> FiringSound;
    engine::Ref<engine::AudioClipAsset> stopfiringSound;
    engine::Ref<engine::AudioSource> audio;
    bool hasSound = false;
    /// The selection demo has run.
    bool didFire = false;
    /// The turret turns idly about its vertical axis.
    bool rotating = false;

    /// Game seconds from the demo's trigger to its firing loop, then from the loop to its end.
    static constexpr double demoLoopDelay = 0.5;
    static constexpr double demoLoopSeconds = 2.0;

    void fireLaser();
    void stopFiring();
    void demoFire();

    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<simpleFireLaser>& t);

private:
    engine::Routine demo();
};

} // namespace game
