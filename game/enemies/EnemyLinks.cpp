/*
 * Looks up each collaborator at the moment of the call, so nothing is cached between calls. Damage
 * and crash reports go through player(), while levelCompleted() takes no reference and uses the
 * published instance directly. For shots, cloneTemplate() makes a copy and armEnemyMissile()
 * writes the shot's data into a copy's MissileScript. isProjectile() recognises projectiles by
 * their components, not by tag or name.
 */
#include "game/enemies/EnemyLinks.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/scene_io/Instantiate.h"
#include "game/core/LogOnce.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletHandler.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/weapons/MissileScript.h"
#include "game/weapons/SoundManager.h"
#include "game/weapons/missile.h"

namespace game::enemy_links {

// ---- the player controller ----
JoyStickFPSController* player(const engine::Ref<JoyStickFPSController>& given) {
    // The given reference wins; Instance is only the fallback and may be null too, so callers test
    // the result.
    if (JoyStickFPSController* p = given.get()) return p;
    return JoyStickFPSController::Instance.get();
}

void damagePlayer(const engine::Ref<JoyStickFPSController>& given, int health) {
    if (JoyStickFPSController* p = player(given)) p->updatePlayerHealth(health);
    else logOnce("Enemy: no player controller, damage not applied");
}

void gameOver(const engine::Ref<JoyStickFPSController>& given) {
    if (JoyStickFPSController* p = player(given)) p->gameOver();
    else logOnce("Enemy: no player controller, crash not reported");
}

void levelCompleted() {
    if (JoyStickFPSController* p = JoyStickFPSController::Instance.get()) p->levelCompleted();
    else logOnce("EnemyCounter: no player controller, win not reported");
}

// ---- sounds ----
void playSoundEffect(const engine::Ref<SoundManager>& soundManager, const engine::Ref<engine::AudioClipAsset>& clip) {
    if (SoundManager* s = soundManager.get()) s->playSoundEffect(clip, 0.0f);
    else logOnce("Enemy: no sound manager, shot sound not played");
}

// ---- copies of templates ----
engine::SceneObject* cloneTemplate(const engine::Ref<engine::Template>& source, engine::SceneObject* parent) {
    // Callers have to test for the null returned here before they use the copy.
    if (!source.exists()) {
        logOnce("Enemy: a shot template is missing, nothing fired");
        return nullptr;
    }
    return engine::instantiate(source, parent);
}

// ---- projectiles ----
bool isProjectile(const engine::SceneObject& object) {
    // The projectile's script may sit on the part that touched or on the body's root above it.
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        if (o->getComponent<MissileScript>() || o->getComponent<BulletHandler>() || o->getComponent<Bullet>() ||
            o->getComponent<missile>())
            return true;
    // The walk has passed the topmost parent, so neither the object nor an ancestor carries one of
    // the four components.
    return false;
}

// The parameter `player` hides the function of that name, so the reference is stored as given,
// without the fallback to Instance.
void armEnemyMissile(engine::SceneObject& copy, const engine::Ref<JoyStickFPSController>& player,
                     const engine::Ref<engine::SceneObject>& target, int hitPower) {
    auto* m = copy.getComponent<MissileScript>();
    if (!m) {
        logOnce("Enemy: the fired copy " + copy.name + " has no MissileScript, it is not armed");
        return;
    }
    m->shotByEnemy = true;
    m->joyStickFpsController = player;
    m->target = target;
    m->hitPower = hitPower;
}

} // namespace game::enemy_links
