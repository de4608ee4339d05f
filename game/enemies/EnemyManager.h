#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class AudioClipAsset;
class FieldVisitor;
class SceneObject;
class Template;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class JoyStickFPSController;
class SoundManager;

/// The gameplay scene's enemies: its children are the ten levels' groups, in level order. Switches on
/// the current level's group, files its enemies by kind, hides the paratroopers until released, keeps
/// the per-level group sizes, required kills and the kills so far per kind, routes the player's hits
/// to the enemy that was hit, and holds what every enemy shares (player, shot templates, sounds).
class EnemyManager : public engine::Component {
public:
    /// Enemy kinds; also the column of every per-kind table and of killCounts.
    enum class EnemyType { troop = 0, car = 1, paratroopers = 2, tanks = 3, helicopters = 4, aeroplanes = 5 };
    static constexpr int kindCount = 6;
    static constexpr int levelCount = 10;

    /// Tracer of a plain enemy shot (visual only).
    engine::Ref<engine::Template> bullet;
    /// The object every enemy aims at.
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::Template> planeMissile;
    engine::Ref<engine::Template> tankBomb;
    /// [levelNo][kind]: size of each kind's list in the level's group.
    std::vector<std::vector<int>> levelEnemyCount;
    /// [levelNo][kind]: kills of each kind the level requires.
    std::vector<std::vector<int>> levelEnemyKillCount;
    std::vector<engine::Ref<engine::SceneObject>> enemyTroops;
    std::vector<engine::Ref<engine::SceneObject>> enemyCars;
    std::vector<engine::Ref<engine::SceneObject>> enemyParatroopers;
    std::vector<engine::Ref<engine::SceneObject>> enemyHelis;
    std::vector<engine::Ref<engine::SceneObject>> enemyTanks;
    std::vector<engine::Ref<engine::SceneObject>> enemyPlanes;
    /// Kills so far per kind (only cars are reported by deaths).
    std::vector<int> killCounts = std::vector<int>(kindCount, 0);
    /// Per level, the child of paratroopEnabler to switch on; -1 = none.
    std::vector<int> troopEnabler;
    /// Not read.
    std::vector<engine::Ref<engine::SceneObject>> Levels;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<engine::AudioClipAsset> enemyShootingClip;
    engine::Ref<engine::AudioClipAsset> missileEffect;
    engine::Ref<engine::AudioClipAsset> tankEffect;
    engine::Ref<JoyStickFPSController> joyStickFpsController;
    /// Parent of the paratrooper release points, one child per level that has one.
    engine::Ref<engine::SceneObject> paratroopEnabler;

    /// Seconds of game time between two paratroopers of the timed release (level 4).
    static constexpr float paratroopReleaseDelay = 1.0f;
    /// levelNo whose paratroopers the manager releases itself, on a timer.
    static constexpr int timedReleaseLevel = 3;

    void enableEnemyGroup();
    /// `hit` is the object of the collider the shot ray hit.
    void updateEnemyHealth(int health, engine::Ref<engine::SceneObject> hit);
    void updatePlayerHealth(int health);
    void updateEnemyKillCount();
    void updateCarShotCount();
    void updateEnemyParatroopKillCount();
    void updateEnemyTankKillCount();
    void updateEnemyHeliKillCount();
    void updateEnemyPlaneKillCount();
    bool checkIfLevelComplete();
    engine::Routine paratroopsEnablerOnStart(int currentIndex, float delayTime);

    void onReady() override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<EnemyManager>& t);

private:
    void addKill(EnemyType kind);
    /// Files an enemy into its kind's list; extras beyond the list's size are logged and left out.
    void file(std::vector<engine::Ref<engine::SceneObject>>& list, int& next, engine::SceneObject& enemy);
    bool validLevel(int level) const;
};

} // namespace game
