/*
 * Flies a missile frame by frame and turns an accepted contact into an explosion, damage and, for
 * triggers, a sound. In each frame before a hit, liveTarget decides between homing and counting
 * down to self-removal, and then the movement step is applied. Both contact callbacks filter
 * through counts and meet in explode, which spawns the effect, destroys the missile and calls
 * damage. There shotByEnemy picks the receiver: the player controller or the target enemy.
 */
#include "game/weapons/MissileScript.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene_io/Instantiate.h"
#include "game/enemies/Enemy.h"
#include "game/weapons/GunsManager.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/weapons/SoundManager.h"
#include "game/core/LogOnce.h"

namespace game {

void MissileScript::onReady() { orphanSince_ = -1.0; }

void MissileScript::onFrame() {
    if (hitTarget) return;
    engine::Transform& t = transform();
    if (engine::SceneObject* aim = liveTarget()) {
        orphanSince_ = -1.0;
        if (isMoveEnable) t.lookAt(aim->transform().position());
    } else {
        const double now = engine::Time::gameTime();
        // The clock starts on the first frame without a live target and a frame with one resets
        // it, so only an unbroken gap counts. A target lost at 42.0 removes the missile on the
        // first frame at or after 52.0, even while isMoveEnable is off.
        if (orphanSince_ < 0.0) orphanSince_ = now;
        if (now - orphanSince_ >= orphanLifetime) {
            engine::SceneObject::destroy(&sceneObject());
            return;
        }
    }
    if (!isMoveEnable) return;
    const glm::vec3 step = glm::vec3(translationSpeedX, translationSpeedY, translationSpeedZ) * engine::Time::frameTime();
    // The turn made by lookAt steers the flight only when local is set; speeds along the world's
    // axes ignore the rotation.
    t.setPosition(t.position() + (local ? t.rotation() * step : step));
}

engine::SceneObject* MissileScript::liveTarget() const {
    engine::SceneObject* aim = target.get();
    if (!aim || !aim->activeInHierarchy()) return nullptr;
    // A dead enemy has switched its collider off: the missile could never touch it.
    engine::SceneObject* body = aim->tag == "EnemyParachute" && aim->parent() ? aim->parent() : aim;
    // A target without an Enemy component stays live for as long as it is active.
    if (const Enemy* enemy = body->getComponent<Enemy>(); enemy && enemy->isDead) return nullptr;
    return aim;
}

bool MissileScript::counts(const engine::SceneObject& other) const {
    // An enemy's missile explodes on the engine whatever its target is, even with none set.
    if (shotByEnemy && other.name == "Engine") return true;
    const engine::SceneObject* aim = target.get();
    return aim && aim == &other;
}

void MissileScript::onContactBegin(const engine::Contact& contact) {
    const engine::SceneObject* other = contact.object.get();
    if (hitTarget || !other || !counts(*other)) return;
    // Set before explode so that a further contact returns early and cannot deal the damage twice.
    hitTarget = true;
    explode(false);
}

void MissileScript::onTriggerBegin(engine::Collider& other) {
    if (hitTarget || isDestroyed() || !counts(other.sceneObject())) return;
    explode(true);
}

void MissileScript::explode(bool trigger) {
    engine::Transform& t = transform();
    if (explosion.exists()) engine::instantiate(explosion, t.position(), t.rotation());
    else logOnce("MissileScript: " + sceneObject().path() + " has no explosion template");
    if (engine::RigidBody* body = sceneObject().getComponent<engine::RigidBody>()) engine::destroyComponent(body);
    // damage and playHitSound still read this component's fields after this call, so they depend
    // on destroy not freeing it at once.
    engine::SceneObject::destroy(&sceneObject());
    damage();
    if (trigger) playHitSound();
}

void MissileScript::damage() {
    if (shotByEnemy) {
        JoyStickFPSController* player = joyStickFpsController.get();
        if (!player) {
            logOnce("MissileScript: an enemy missile has no player controller, no damage dealt");
            return;
        }
        // The hit reaction is the default clip of the player controller's object.
        if (auto* reaction = player->sceneObject().getComponent<engine::ClipAnimation>()) reaction->play();
        player->updatePlayerHealth(hitPower);
        return;
    }
    engine::SceneObject* hit = target.get();
    if (!hit) return;
    // A parachute is hit on behalf of the paratrooper hanging from it.
    if (hit->tag == "EnemyParachute") hit = hit->parent();
    Enemy* enemy = hit ? hit->getComponent<Enemy>() : nullptr;
    if (!enemy) {
        // Logs the target's path because hit is null here when a parachute has no parent.
        logOnce("MissileScript: the target " + target->path() + " is no enemy, no damage dealt");
        return;
    }
    enemy->UpdateLife(hitPower);
}

void MissileScript::playHitSound() {
    JoyStickFPSController* player = joyStickFpsController.get();
    if (!player) return;
    GunsManager* guns = player->gunManager.get();
    SoundManager* sounds = guns ? guns->sceneObject().getComponentInParent<SoundManager>() : nullptr;
    if (!sounds) {
        logOnce("MissileScript: no sound manager with the player's guns, hit sound skipped");
        return;
    }
    sounds->playSoundEffect(clip, 0.0f);
}

void MissileScript::fields(engine::FieldVisitor& v) {
    FIELD(v, hitPower);
    FIELD(v, shotByEnemy);
    FIELD(v, joyStickFpsController);
    FIELD(v, target);
    FIELD(v, isMoveEnable);
    FIELD(v, local);
    FIELD(v, translationSpeedX);
    FIELD(v, translationSpeedY);
    FIELD(v, translationSpeedZ);
    FIELD(v, explosion);
    FIELD(v, clip);
    FIELD(v, hitTarget);
}

void MissileScript::methods(engine::MethodTable<MissileScript>& /*t*/) {}

} // namespace game
