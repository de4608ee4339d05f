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

/// An unselected turret's firing look and sound: the "Firing" bool of two animation controllers with a
/// looping firing sound and a wind-down, or a single shot (trigger "Fire"). It answers whatever weapon
/// is selected; the key "f" runs only the firing effect, silently.
/// Layout: an AnimationController and an AudioSource on its own object.
class simpleFire : public engine::Component {
public:
    /// The firing effect's controller (barrels, muzzle), set in the scene.
    engine::Ref<engine::AnimationController> firingAnimation;
    /// The controller on this object, found at start.
    engine::Ref<engine::AnimationController> ThisAnim;
    engine::Ref<engine::AudioClipAsset> FiringSound;
    engine::Ref<engine::AudioClipAsset> stopfiringSound;
    /// This object's audio source, found at start.
    engine::Ref<engine::AudioSource> audio;
    bool hasSound = false;
    bool didFire = false;
    bool rotating = false;

    void fireGuardian();
    void fireLaser();
    void stopFiringGuardian();

    void onCreate() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<simpleFire>& t);
};

} // namespace game
