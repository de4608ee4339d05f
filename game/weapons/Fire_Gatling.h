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

/// A gatling's firing look and sound for an on-screen button: the "Firing" bool of its own animation
/// controller, a looping firing sound and a wind-down. Does nothing by itself.
/// Layout: an AnimationController and an AudioSource on its own object.
class Fire_Gatling : public engine::Component {
public:
    /// The controller on this object, found at start.
    engine::Ref<engine::AnimationController> ThisAnim;
    engine::Ref<engine::AudioClipAsset> FiringSound;
    engine::Ref<engine::AudioClipAsset> stopfiringSound;
    /// This object's audio source, found at start.
    engine::Ref<engine::AudioSource> audio;
    bool hasSound = false;

    void fireGatling();
    void stopFiringGatling();

    void onCreate() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Fire_Gatling>& t);
};

} // namespace game
