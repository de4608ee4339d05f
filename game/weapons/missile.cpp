/*
 * Takes a rocket through ignition, a timed wait and flight. The fire flag or a direct
 * LaunchMissile call starts it, liftOff sets launched after the wait, and from then on onFrame
 * moves it.
 */
#include "game/weapons/missile.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/LogOnce.h"

namespace game {

void missile::onReady() { audio = sceneObject().getComponent<engine::AudioSource>(); }

void missile::onFrame() {
    // fire is not cleared, so fired is what keeps ignition from repeating on the next frame.
    if (fire && !fired) LaunchMissile();
    if (!launched) return;
    engine::Transform& t = transform();
    if (t.parent()) t.setParent(nullptr, true);
    // At speed 50, a frame of 0.02 seconds moves the rocket 1 unit along its up axis.
    t.setPosition(t.position() + t.up() * (speed * engine::Time::frameTime()));
}

void missile::LaunchMissile() {
    fired = true;
    if (engine::SceneObject* e = missileExhaust.get()) e->setActive(true);
    if (engine::SceneObject* e = missileExhaustBig.get()) e->setActive(true);
    if (engine::AudioSource* a = audio.get()) a->play();
    else logOnce("missile: " + sceneObject().path() + " has no audio source");
    startRoutine(liftOff());
}

engine::Routine missile::liftOff() {
    co_await engine::waitSeconds(timeToWaitBeforeLaunch);
    launched = true;
}

void missile::fields(engine::FieldVisitor& v) {
    FIELD(v, speed);
    FIELD(v, missileExhaust);
    FIELD(v, missileExhaustBig);
    FIELD(v, launched);
    FIELD(v, timeToWaitBeforeLaunch);
    FIELD(v, fire);
    FIELD(v, fired);
    FIELD(v, audio);
}

void missile::methods(engine::MethodTable<missile>& t) { METHOD(t, LaunchMissile); }

} // namespace game
