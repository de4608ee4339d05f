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

/// A laser turret's shot for an on-screen button: the trigger "Fire" on the firing controller and the
/// firing sound once, run as a routine that then rests for two seconds. demoFire shows the laser off:
/// the trigger "DemoFire", half a second later the firing sound looping, two seconds after that the
/// loop ends. Does nothing by itself.
/// Layout: an AudioSource on its own object; the firing controller is set in the scene.
class Fire_Laser : public engine::Component {
public:
    /// The firing effect's controller, set in the scene.
    engine::Ref<engine::AnimationController> firingAnimation;
    engine::Ref<engine::AudioClipAsset> FiringSound;
    engine::Ref<engine::AudioClipAsset> stopfiringSound;
    /// This object's audio source, found at start.
    engine::Ref<engine::AudioSource> audio;
    bool hasSound = false;

    /// Game seconds a shot's routine rests after the shot.
    static constexpr double shotRestSeconds = 2.0;
    /// Game seconds from the demo's trigger to its firing loop, then from the loop to its end.
    static constexpr double demoLoopDelay = 0.5;
    static constexpr double demoLoopSeconds = 2.0;

    void fireLaser();
    /// Lets a looping sound end at the end of its clip.
    void stopFiring();
    void demoFire();

    void onCreate() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Fire_Laser>& t);

private:
    engine::Routine shot();
    engine::Routine demo();
};

} // namespace game
