/*
 * Aims an enemy at the player, fires repeatedly while the player is near, and carries out its
 * death. onReady looks for the manager two levels up and takes the player from it; without a
 * player onFrame does nothing. The range test in onFrame and the calls fire and stopShooting start
 * and end one shared coroutine, shoot, which calls fireBullet at intervals. UpdateLife ends that
 * loop when life runs out, reports the death and leaves what differs by tag to dieByKind.
 */
#include "game/enemies/Enemy.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/path/PathMover.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/LogOnce.h"
#include "game/driving/Way_Points.h"
#include "game/enemies/EnemyCounter.h"
#include "game/enemies/EnemyLinks.h"
#include "game/enemies/EnemyManager.h"

namespace game {

namespace {
/// Force that starts a paratrooper shot under its parachute falling, along the world's backward axis.
const glm::vec3 kFallPush{0.0f, 0.0f, -1.0f};

/// Switches off the object's box collider, so a dead enemy takes no more shots or contacts.
void disableBoxCollider(engine::SceneObject& o) {
    if (auto* box = o.getComponent<engine::BoxCollider>()) box->setEnabled(false);
}

void stopAndRemovePathMover(engine::SceneObject& o) {
    if (engine::PathMover* mover = o.getComponent<engine::PathMover>()) {
        mover->stop();
        engine::destroyComponent(mover);
    }
}
} // namespace

void Enemy::onReady() {
    isDead = false;
    engine::SceneObject& self = sceneObject();
    const int muzzle = self.tag == "EnemyParatroop" ? 2 : 1;
    // With too few children the marker stays null, and fireBullet then leaves the copy's position
    // as cloned.
    bullet = muzzle < self.childCount() ? self.child(muzzle) : nullptr;
    engine::SceneObject* group = self.parent();
    engine::SceneObject* managerObject = group ? group->parent() : nullptr;
    enemyManager = managerObject ? managerObject->getComponent<EnemyManager>() : nullptr;
    if (EnemyManager* m = enemyManager.get()) player = m->player;
    else engine::Log::warn("Enemy: " + self.path() + " has no enemy manager above its group");
    warning = nullptr;
    for (int i = 0; i < self.childCount(); ++i)
        if (self.child(i)->name == "warning") warning = self.child(i); // the last one wins
}

void Enemy::onFrame() {
    if (isDead) return;
    engine::SceneObject* target = player.get();
    if (!target) return;
    const glm::vec3 aim = target->transform().position();
    // Only the turning part is exchanged for the gun; the range below is still measured from the
    // enemy's own position.
    engine::SceneObject* turning = externalGun.get() ? externalGun.get() : &sceneObject();
    turning->transform().lookAt(aim);
    if (shootingNotAllowed) return;

    const float distance = glm::distance(aim, transform().position());
    // `isShootingActive` makes this act only on crossing the range. Without it startLoop would run
    // every frame, and each restart would throw away the wait between shots. With a range of 50, a
    // distance of 49.9 starts the fire and exactly 50 ends it.
    if (!isShootingActive && distance < shootingRange) {
        showWarning(true);
        isShootingActive = true;
        startLoop();
    } else if (isShootingActive && distance >= shootingRange) {
        showWarning(false);
        isShootingActive = false;
        endLoop();
    }
}

// Starts firing without a range test. Unless `shootingNotAllowed` is set, the next onFrame that
// finds the player out of range ends it again.
void Enemy::fire() {
    isShootingActive = true;
    startLoop();
}

void Enemy::stopShooting() {
    isShootingActive = false;
    endLoop();
}

void Enemy::startLoop() {
    endLoop(); // at most one loop per enemy
    loop_ = startRoutine(shoot());
}

void Enemy::endLoop() {
    if (loop_.running()) stopRoutine(loop_);
    // The handle is cleared as well, so a later endLoop finds nothing to stop.
    loop_ = {};
}

// The conditions are tested only after a shot and its wait, so a started loop fires its first shot
// whatever the flags say.
engine::Routine Enemy::shoot() {
    do {
        fireBullet();
        co_await engine::waitSeconds(delayBetweenShoot);
    } while (!isDead && isShootingActive);
}

void Enemy::fireBullet() {
    EnemyManager* m = enemyManager.get();
    if (!m) {
        logOnce("Enemy: no enemy manager, " + sceneObject().path() + " cannot fire");
        return;
    }
    // Counted before the copy is made, so a shot whose template yields no copy still counts.
    ++shotsFired_;
    const engine::Ref<engine::Template>* shot = &m->bullet;
    // `isMissile` is tested first and wins if both flags are set. These two kinds take no health
    // here; `hitPower` goes to the armed copy at the end instead.
    if (isMissile) {
        enemy_links::playSoundEffect(m->soundManager, m->missileEffect);
        shot = &m->planeMissile;
    } else if (isTankMissile) {
        enemy_links::playSoundEffect(m->soundManager, m->tankEffect);
        shot = &m->tankBomb;
    } else {
        enemy_links::playSoundEffect(m->soundManager, m->enemyShootingClip);
        // A plain shot hits at once; its tracer is only seen.
        m->updatePlayerHealth(hitPower);
    }

    engine::SceneObject* copy = enemy_links::cloneTemplate(*shot, &sceneObject());
    if (!copy) return;
    if (engine::SceneObject* muzzle = bullet.get()) copy->transform().setLocalPosition(muzzle->transform().localPosition());
    // Aimed only after being placed, since the direction to the player depends on where the copy
    // stands.
    if (engine::SceneObject* target = player.get()) copy->transform().lookAt(target->transform().position());
    if (isMissile || isTankMissile) enemy_links::armEnemyMissile(*copy, m->joyStickFpsController, player, hitPower);
}

// Subtracts a hit and runs the death steps once. With life 100 and hits of 60, the first leaves
// 40, the second gives -20 and kills, and a third gives -80 but returns at the `isDead` test.
void Enemy::UpdateLife(int lifeVar) {
    life -= lifeVar;
    if (life > 0) return;
    isShootingActive = false;
    endLoop();
    if (isDead) return; // an enemy dies once; later hits only lower its life
    // Set before the death is reported and also read by onFrame and shoot, so a dead enemy neither
    // turns nor starts firing by range.
    isDead = true;

    if (EnemyCounter* counter = EnemyCounter::Instance.get()) counter->CheckEnemyDeath();
    else logOnce("Enemy: no enemy counter, death not counted");
    dieByKind();

    engine::SceneObject& self = sceneObject();
    // Applies to every kind; for a paratrooper shot under its parachute dieByKind has already done
    // it, and repeating it changes nothing.
    disableBoxCollider(self);
    engine::SceneObject* model = self.childCount() > 0 ? self.child(0) : nullptr;
    engine::ClipAnimation* anim = model ? model->getComponent<engine::ClipAnimation>() : nullptr;
    if (!anim || !anim->play("Death")) engine::Log::warn("Enemy: " + self.path() + " has no \"Death\" clip to play");
    showWarning(false);
}

// Does the part of dying that depends on the tag. A tag not listed here gets only the common steps
// in UpdateLife, and only tanks, helicopters and planes are removed from the scene.
void Enemy::dieByKind() {
    engine::SceneObject& self = sceneObject();
    const std::string& kind = self.tag;
    if (kind == "EnemyCar") {
        if (auto* follower = self.getComponent<Way_Points>()) follower->setEnabled(false);
        else engine::Log::warn("Enemy: car " + self.path() + " has no route follower to stop");
        if (EnemyManager* m = enemyManager.get()) m->updateCarShotCount();
        else logOnce("Enemy: no enemy manager, car kill not counted");
    } else if (kind == "EnemyParatroop") {
        engine::SceneObject* chute = self.childCount() > 0 ? self.child(0) : nullptr;
        // Only a first child tagged "EnemyParachute" counts as still hanging; otherwise the fall
        // is skipped and just the path mover is removed.
        if (chute && chute->tag == "EnemyParachute") {
            // Shot while hanging: the body drops under gravity.
            if (auto* chuteBox = chute->getComponent<engine::BoxCollider>()) engine::destroyComponent(chuteBox);
            disableBoxCollider(self);
            auto* body = self.getComponent<engine::RigidBody>();
            // The push needs a rigid body, so one is added if the object has none.
            if (!body) body = self.addComponent<engine::RigidBody>();
            body->addForce(kFallPush);
        }
        stopAndRemovePathMover(self);
    } else if (kind == "EnemyTank" || kind == "EnemyHeli" || kind == "EnemyPlane") {
        stopAndRemovePathMover(self);
        // The removal has to be delayed: UpdateLife goes on using this object after dieByKind
        // returns, to play the death clip and hide the warning.
        engine::SceneObject::destroy(&self, wreckLifetime);
    }
}

void Enemy::showWarning(bool on) {
    if (engine::SceneObject* w = warning.get()) w->setActive(on);
}

// A contact with anything but a projectile ends the game, including one whose object is already
// gone. Without a manager an empty controller reference is passed on.
void Enemy::onContactBegin(const engine::Contact& contact) {
    const engine::Ref<engine::SceneObject>& other = contact.object;
    // Projectiles (the player's missiles, an enemy's own shells) striking are hits, not crashes.
    if (engine::SceneObject* o = other.get(); o && enemy_links::isProjectile(*o)) return;
    const engine::Ref<JoyStickFPSController> given =
        enemyManager.get() ? enemyManager.get()->joyStickFpsController : engine::Ref<JoyStickFPSController>();
    enemy_links::gameOver(given);
}

void Enemy::fields(engine::FieldVisitor& v) {
    FIELD(v, isActive);
    FIELD(v, isShootingActive);
    FIELD(v, shootingRange);
    FIELD(v, hitPower);
    FIELD(v, delayBetweenShoot);
    FIELD(v, continuousShoot);
    FIELD(v, isMoveable);
    FIELD(v, life);
    FIELD(v, isDead);
    FIELD(v, externalGun);
    FIELD(v, player);
    FIELD(v, bullet);
    FIELD(v, enemyManager);
    FIELD(v, isMissile);
    FIELD(v, isTankMissile);
    FIELD(v, warning);
    FIELD(v, shootingNotAllowed);
}

void Enemy::methods(engine::MethodTable<Enemy>& t) {
    METHOD(t, UpdateLife);
    METHOD(t, fire);
    METHOD(t, stopShooting);
    ROUTINE(t, shoot);
    METHOD(t, fireBullet);
    METHOD(t, shotsFired);
}

} // namespace game
