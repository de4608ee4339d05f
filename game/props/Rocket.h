#pragma once
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// A self-propelled rocket: once ordered (`fire`), it waits, lights its exhaust, plays its sound and
/// flies along its own forward axis, leaving its rack.
/// Layout: an AudioSource (the launch sound) on its own object.
class Rocket : public engine::Component {
public:
    /// Flight speed, world units per second of game time along the forward axis.
    float speed = 0.0f;
    engine::Ref<engine::SceneObject> rocketExhaust;
    /// In flight.
    bool launched = false;
    /// Game seconds between the fire order and ignition.
    float timeToWaitBeforeLaunch = 2.0f;
    /// The fire order, set by a salvo launcher.
    bool fire = false;
    /// The order has been taken.
    bool fired = false;
    /// The launch sound, found on its own object before the first frame.
    engine::Ref<engine::AudioSource> audio;

    void LaunchRocket();

    void onReady() override;
    void onFrame() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Rocket>& t);

private:
    engine::Routine ignite();
};

} // namespace game
