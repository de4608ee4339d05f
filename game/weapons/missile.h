#pragma once
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// A rack rocket: on ignition its exhausts burn and its sound plays; after a wait it leaves its
/// launcher and flies straight along its own up axis.
class missile : public engine::Component {
public:
    /// Flight speed, world units per second of game time.
    float speed = 0.0f;
    engine::Ref<engine::SceneObject> missileExhaust;
    engine::Ref<engine::SceneObject> missileExhaustBig;
    /// In flight (detached from its launcher).
    bool launched = false;
    /// Game seconds from ignition to lift-off.
    float timeToWaitBeforeLaunch = 2.0f;
    /// Ignite by itself (set in the template or by a salvo launcher).
    bool fire = false;
    /// Ignition has happened.
    bool fired = false;
    /// The rocket's own audio source, taken at start.
    engine::Ref<engine::AudioSource> audio;

    void LaunchMissile();

    void onReady() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<missile>& t);

private:
    engine::Routine liftOff();
};

} // namespace game
