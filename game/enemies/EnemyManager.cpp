/*
 * Sets up the current level's enemies when the component becomes ready, then passes on hits and
 * counts kills. enableEnemyGroup() copies the constant tables into the per-level vectors, switches
 * on the release point and the group child at index levelNo, and files that group's children by
 * tag. Hits enter through updateEnemyHealth() and end in the Enemy component, while damage to the
 * player leaves through enemy_links. The kill methods add to killCounts, which
 * checkIfLevelComplete() compares with the level's required row, so the tables have to be filled
 * before that check can succeed.
 */
#include "game/enemies/EnemyManager.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/path/PathMover.h"
#include "engine/scene_io/Template.h"
#include "game/core/GameConstants.h"
#include "game/core/LogOnce.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyLinks.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/weapons/SoundManager.h"

#include <string>

namespace game {

namespace {
// Per level (levelNo 0..9), per kind (troop, car, paratroopers, tanks, helicopters, aeroplanes).
const int kListSizes[EnemyManager::levelCount][EnemyManager::kindCount] = {
    {0, 0, 3, 0, 0, 0}, {0, 0, 3, 2, 0, 0}, {0, 4, 0, 0, 2, 0}, {4, 3, 3, 0, 0, 2}, {3, 3, 0, 0, 2, 2},
    {0, 5, 0, 0, 0, 0}, {8, 2, 0, 0, 0, 0}, {8, 3, 0, 0, 0, 0}, {8, 4, 0, 0, 0, 0}, {10, 5, 0, 0, 0, 0},
};
// Levels 4, 7 and 8 place more troops than they require.
const int kRequiredKills[EnemyManager::levelCount][EnemyManager::kindCount] = {
    {0, 0, 3, 0, 0, 0}, {0, 0, 3, 2, 0, 0}, {0, 4, 0, 0, 2, 0}, {3, 3, 3, 0, 0, 2}, {3, 3, 0, 0, 2, 2},
    {0, 5, 0, 0, 0, 0}, {6, 2, 0, 0, 0, 0}, {6, 3, 0, 0, 0, 0}, {8, 4, 0, 0, 0, 0}, {10, 5, 0, 0, 0, 0},
};
// Release point per level: child 0 in level 1, child 1 in level 2, none elsewhere.
const int kTroopEnabler[EnemyManager::levelCount] = {0, 1, -1, -1, -1, -1, -1, -1, -1, -1};
} // namespace

void EnemyManager::onReady() { enableEnemyGroup(); }

bool EnemyManager::validLevel(int level) const { return level >= 0 && level < levelCount; }

// Works in a fixed order: tables, level check, release point, group, lists, timed release. An
// early return leaves the later steps undone, but the tables are filled in every case.
void EnemyManager::enableEnemyGroup() {
    // assign() replaces the old contents, so values set earlier in these three vectors are lost
    // and a repeated call does not make them grow.
    troopEnabler.assign(std::begin(kTroopEnabler), std::end(kTroopEnabler));
    levelEnemyCount.assign(levelCount, std::vector<int>(kindCount, 0));
    levelEnemyKillCount.assign(levelCount, std::vector<int>(kindCount, 0));
    for (int l = 0; l < levelCount; ++l)
        for (int k = 0; k < kindCount; ++k) {
            levelEnemyCount[l][k] = kListSizes[l][k];
            levelEnemyKillCount[l][k] = kRequiredKills[l][k];
        }

    const int level = GameConstants::levelNo;
    // Has to come before the first use of `level` as an index into troopEnabler and
    // levelEnemyCount.
    if (!validLevel(level)) {
        engine::Log::warn("EnemyManager: levelNo " + std::to_string(level) + " has no enemy group; none enabled");
        return;
    }

    // Release points: all off, then the level's own one on (with its parent).
    if (engine::SceneObject* enabler = paratroopEnabler.get()) {
        // Clears a point left on for another level; for a level without a point this is all that
        // happens to the enabler.
        for (int i = 0; i < enabler->childCount(); ++i) enabler->child(i)->setActive(false);
        const int point = troopEnabler[level];
        if (point != -1) {
            enabler->setActive(true);
            // The point is a child index: levelNo 1 uses point 1, so the enabler needs at least
            // two children there.
            if (point < enabler->childCount()) enabler->child(point)->setActive(true);
            else engine::Log::warn("EnemyManager: no paratrooper release point " + std::to_string(point));
        }
    } else if (troopEnabler[level] != -1) {
        logOnce("EnemyManager: no paratroopEnabler, release point not switched on");
    }

    // Groups are found by position alone, so levelNo 3 needs at least four children. Returning
    // here leaves the enemy lists as they were.
    if (level >= sceneObject().childCount()) {
        engine::Log::warn("EnemyManager: no group object for levelNo " + std::to_string(level));
        return;
    }
    engine::SceneObject* group = sceneObject().child(level);
    group->setActive(true);

    const std::vector<int>& sizes = levelEnemyCount[level];
    // Each list gets its full size in null slots first, and file() then fills them from the front.
    // For levelNo 3 that gives 4 troops, 3 cars, 3 paratroopers and 2 aeroplanes, with the tank
    // and helicopter lists empty. A group with fewer enemies than the table says keeps null slots
    // at the end.
    enemyTroops.assign(sizes[static_cast<int>(EnemyType::troop)], nullptr);
    enemyCars.assign(sizes[static_cast<int>(EnemyType::car)], nullptr);
    enemyParatroopers.assign(sizes[static_cast<int>(EnemyType::paratroopers)], nullptr);
    enemyTanks.assign(sizes[static_cast<int>(EnemyType::tanks)], nullptr);
    enemyHelis.assign(sizes[static_cast<int>(EnemyType::helicopters)], nullptr);
    enemyPlanes.assign(sizes[static_cast<int>(EnemyType::aeroplanes)], nullptr);

    // Next free slot of each list, advanced by file(); afterwards also the number of enemies
    // filed.
    int troops = 0, cars = 0, paratroopers = 0, tanks = 0;
    for (int i = 0; i < group->childCount(); ++i) {
        engine::SceneObject& enemy = *group->child(i);
        if (enemy.tag == "EnemyTroop") {
            file(enemyTroops, troops, enemy);
        } else if (enemy.tag == "EnemyCar") {
            file(enemyCars, cars, enemy);
        } else if (enemy.tag == "EnemyParatroop") {
            // Done before filing, so a paratrooper beyond the list's size is hidden as well. The
            // timed release walks the list and does not reach such an extra.
            enemy.setActive(false); // hidden until released
            file(enemyParatroopers, paratroopers, enemy);
        } else if (enemy.tag == "EnemyTank") {
            file(enemyTanks, tanks, enemy);
        }
    }

    // Tests the number filed, not the list's size, so a list made only of null slots starts no
    // timer. Other levels do not start this routine here.
    if (paratroopers > 0 && level == timedReleaseLevel)
        startRoutine(paratroopsEnablerOnStart(0, paratroopReleaseDelay));
}

// `next` is the caller's counter, taken by reference, and moves only when a slot was filled. Order
// in the list is therefore the order of the group's children.
void EnemyManager::file(std::vector<engine::Ref<engine::SceneObject>>& list, int& next, engine::SceneObject& enemy) {
    if (next < static_cast<int>(list.size())) {
        list[static_cast<std::size_t>(next++)] = &enemy;
        return;
    }
    engine::Log::warn("EnemyManager: " + enemy.path() + " is beyond its level's " + enemy.tag +
                      " list size, not filed");
}

// Waits before each release, the first included. With three slots and a delay of 1 s the
// paratroopers start after about 1, 2 and 3 s, and the routine ends after a fourth wait.
engine::Routine EnemyManager::paratroopsEnablerOnStart(int currentIndex, float delayTime) {
    // One paratrooper per delay; an empty slot is skipped and the release goes on.
    for (;;) {
        co_await engine::waitSeconds(delayTime);
        // Checked after the wait, because enableEnemyGroup() may have replaced the list while the
        // routine was suspended.
        if (currentIndex >= static_cast<int>(enemyParatroopers.size())) co_return;
        const engine::Ref<engine::SceneObject> trooper = enemyParatroopers[static_cast<std::size_t>(currentIndex)];
        if (engine::SceneObject* t = trooper.get()) {
            t->setActive(true);
            if (engine::PathMover* mover = t->getComponent<engine::PathMover>()) mover->startMove();
            else engine::Log::warn("EnemyManager: paratrooper " + t->path() + " has no path mover");
        } else {
            engine::Log::warn("EnemyManager: paratrooper slot " + std::to_string(currentIndex) + " is empty");
        }
        ++currentIndex;
    }
}

// Resolves the object that was hit to the one holding the Enemy and lets UpdateLife() apply the
// value; a hit that leads to no Enemy has no effect.
void EnemyManager::updateEnemyHealth(int health, engine::Ref<engine::SceneObject> hit) {
    engine::SceneObject* target = hit.get();
    if (!target) return;
    // A shot through a paratrooper's parachute hits the paratrooper hanging from it.
    if (target->tag == "EnemyParachute") target = target->parent();
    // A parachute without a parent leaves no target.
    if (!target) return;
    Enemy* enemy = target->getComponent<Enemy>();
    if (!enemy) {
        engine::Log::warn("EnemyManager: hit object " + target->path() + " has no Enemy");
        return;
    }
    enemy->UpdateLife(health);
}

void EnemyManager::updatePlayerHealth(int health) { enemy_links::damagePlayer(joyStickFpsController, health); }

// Shared by the six counting methods below. enableEnemyGroup() does not reset killCounts, so the
// counts run on when it is called again.
void EnemyManager::addKill(EnemyType kind) {
    // killCounts is public and may have been set shorter; resize() adds zeros and keeps the counts
    // already there, so every kind's index is valid.
    if (killCounts.size() < static_cast<std::size_t>(kindCount)) killCounts.resize(kindCount, 0);
    ++killCounts[static_cast<std::size_t>(kind)];
}

void EnemyManager::updateEnemyKillCount() { addKill(EnemyType::troop); }
void EnemyManager::updateCarShotCount() {
    // Counts first, which also ensures that the car entry read by the log line exists.
    addKill(EnemyType::car);
    engine::Log::debug("EnemyManager: Enemy Kill Count: " +
                       std::to_string(killCounts[static_cast<std::size_t>(EnemyType::car)]));
}
void EnemyManager::updateEnemyParatroopKillCount() { addKill(EnemyType::paratroopers); }
void EnemyManager::updateEnemyTankKillCount() { addKill(EnemyType::tanks); }
void EnemyManager::updateEnemyHeliKillCount() { addKill(EnemyType::helicopters); }
void EnemyManager::updateEnemyPlaneKillCount() { addKill(EnemyType::aeroplanes); }

// Every kind has to reach its own number, and a surplus of one does not make up for another. In
// levelNo 3, 4 troops and 2 cars fail because 3 cars are required. Kinds that require 0 pass at
// once.
bool EnemyManager::checkIfLevelComplete() {
    const int level = GameConstants::levelNo;
    // The size test covers a call made before enableEnemyGroup() has filled the table: the level
    // then counts as not complete.
    if (!validLevel(level) || level >= static_cast<int>(levelEnemyKillCount.size())) return false;
    const std::vector<int>& required = levelEnemyKillCount[static_cast<std::size_t>(level)];
    for (std::size_t k = 0; k < required.size(); ++k) {
        // A kind beyond the end of killCounts counts as no kills.
        const int have = k < killCounts.size() ? killCounts[k] : 0;
        if (have < required[k]) return false;
    }
    return true;
}

void EnemyManager::fields(engine::FieldVisitor& v) {
    FIELD(v, bullet);
    FIELD(v, player);
    FIELD(v, planeMissile);
    FIELD(v, tankBomb);
    FIELD(v, levelEnemyCount);
    FIELD(v, levelEnemyKillCount);
    FIELD(v, enemyTroops);
    FIELD(v, enemyCars);
    FIELD(v, enemyParatroopers);
    FIELD(v, enemyHelis);
    FIELD(v, enemyTanks);
    FIELD(v, enemyPlanes);
    FIELD(v, killCounts);
    FIELD(v, troopEnabler);
    FIELD(v, Levels);
    FIELD(v, soundManager);
    FIELD(v, enemyShootingClip);
    FIELD(v, missileEffect);
    FIELD(v, tankEffect);
    FIELD(v, joyStickFpsController);
    FIELD(v, paratroopEnabler);
}

void EnemyManager::methods(engine::MethodTable<EnemyManager>& t) {
    METHOD(t, enableEnemyGroup);
    METHOD(t, updateEnemyHealth);
    METHOD(t, updatePlayerHealth);
    METHOD(t, updateEnemyKillCount);
    METHOD(t, updateCarShotCount);
    METHOD(t, updateEnemyParatroopKillCount);
    METHOD(t, updateEnemyTankKillCount);
    METHOD(t, updateEnemyHeliKillCount);
    METHOD(t, updateEnemyPlaneKillCount);
    METHOD(t, checkIfLevelComplete);
    ROUTINE(t, paratroopsEnablerOnStart);
}

} // namespace game
