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

/// The main gun's firing look and sound: spinning barrels and muzzle through the "Firing" bool of two
/// animation controllers, a looping firing sound and a wind-down sound. Works only while the gatling is
/// the selected weapon (`WeaponsController.instance.atGatling`).
class simpleFireGatling : public engine::Component {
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
    /// Set by rotate(); this member never turns its model.
    bool rotating = false;

    void fireGuardian();
    void stopFiringGuardian();
    void rotate() { rotating = true; }

    void onCreate() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<simpleFireGatling>& t);
};

} // namespace game
