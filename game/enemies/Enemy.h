#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class SceneObject;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class EnemyManager;

/// One enemy of a level (troop, car, paratrooper, tank, helicopter or plane; its kind is its tag).
/// Turns itself, or its separate gun, towards the player every frame, fires while the player is within
/// range, and on running out of life dies by its kind and reports the death. Never moves itself.
/// Layout: a child of a level group under the enemy manager; first child animated with a "Death"
/// clip; second child (third for a paratrooper) the muzzle marker; a box collider.
class Enemy : public engine::Component {
public:
    /// Not read.
    bool isActive = false;
    /// The firing loop is running.
    bool isShootingActive = false;
    /// World units between the player and the enemy below which the enemy fires.
    float shootingRange = 0.0f;
    /// Player health taken by one plain shot, or by one missile or shell on contact.
    int hitPower = 0;
    /// Seconds of game time between two shots.
    float delayBetweenShoot = 1.0f;
    /// Not read.
    bool continuousShoot = false;
    /// Not read.
    bool isMoveable = false;
    /// Remaining life; the enemy dies at 0 or below.
    int life = 100;
    bool isDead = false;
    /// Optional separate gun (a turret) that turns towards the player instead of the body.
    engine::Ref<engine::SceneObject> externalGun;
    /// The object aimed at, taken from the enemy manager.
    engine::Ref<engine::SceneObject> player;
    /// The muzzle marker.
    engine::Ref<engine::SceneObject> bullet;
    engine::Ref<EnemyManager> enemyManager;
    /// Fires plane missiles.
    bool isMissile = false;
    /// Fires tank shells (when not isMissile).
    bool isTankMissile = false;
    /// Optional marker shown while firing: the child named "warning".
    engine::Ref<engine::SceneObject> warning;
    /// While set, the enemy turns but neither starts nor stops firing (air units on their paths).
    bool shootingNotAllowed = false;

    /// Game seconds from the death of a tank, helicopter or plane to its removal.
    static constexpr double wreckLifetime = 1.6;

    void UpdateLife(int lifeVar);
    void fire();
    void stopShooting();
    engine::Routine shoot();
    void fireBullet();
    /// Shots fired since the enemy started (read by tests and scripts).
    int shotsFired() const { return shotsFired_; }

    void onReady() override;
    void onFrame() override;
    void onContactBegin(const engine::Contact& contact) override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Enemy>& t);

private:
    void startLoop();
    void endLoop();
    void showWarning(bool on);
    void dieByKind();

    engine::RoutineHandle loop_;
    int shotsFired_ = 0;
};

} // namespace game
