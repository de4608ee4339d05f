/*
 * Takes a rocket from order to flight. onFrame polls fire and calls LaunchRocket, whose routine
 * waits, ignites and sets launched; from then on onFrame moves the rocket.
 */
#include "game/props/Rocket.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/LogOnce.h"

namespace game {

void Rocket::onReady() { audio = sceneObject().getComponent<engine::AudioSource>(); }

void Rocket::onFrame() {
    // fire stays set after the order, so without fired every frame would start another ignition.
    if (fire && !fired) LaunchRocket();
    if (!launched) return;
    engine::Transform& t = transform();
    // Leaves the rack on the first flight frame, so the rack's later turning does not carry the
    // rocket along.
    if (t.parent()) t.setParent(nullptr, true);
    t.setPosition(t.position() + t.forward() * (speed * engine::Time::frameTime()));
}

void Rocket::LaunchRocket() {
    fired = true;
    startRoutine(ignite());
}

engine::Routine Rocket::ignite() {
    co_await engine::waitSeconds(timeToWaitBeforeLaunch);
    if (engine::SceneObject* e = rocketExhaust.get()) e->setActive(true);
    if (engine::AudioSource* a = audio.get()) a->play();
    else logOnce("Rocket: " + sceneObject().path() + " has no audio source");
    // Set last, so the rocket stays on its rack through the wait; a missing exhaust or sound does
    // not stop the launch.
    launched = true;
}

void Rocket::fields(engine::FieldVisitor& v) {
    FIELD(v, speed);
    FIELD(v, rocketExhaust);
    FIELD(v, launched);
    FIELD(v, timeToWaitBeforeLaunch);
    FIELD(v, fire);
    FIELD(v, fired);
    FIELD(v, audio);
}

void Rocket::methods(engine::MethodTable<Rocket>& t) { METHOD(t, LaunchRocket); }

} // namespace game
