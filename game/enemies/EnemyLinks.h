#pragma once
// The calls the enemies make into the player controller, the sound manager and projectiles. Each call
// whose reference or instance is missing is skipped with one log line, so the rest of the enemy's step
// still runs.
#include "engine/core/Ref.h"

namespace engine {
class AudioClipAsset;
class SceneObject;
class Template;
} // namespace engine

namespace game {

class JoyStickFPSController;
class SoundManager;

namespace enemy_links {

// ---- the player controller ----
/// The player controller given in the scene, else the scene's published one (null when neither).
JoyStickFPSController* player(const engine::Ref<JoyStickFPSController>& given);
void damagePlayer(const engine::Ref<JoyStickFPSController>& given, int health);
void gameOver(const engine::Ref<JoyStickFPSController>& given);
void levelCompleted();

// ---- sounds ----
void playSoundEffect(const engine::Ref<SoundManager>& soundManager, const engine::Ref<engine::AudioClipAsset>& clip);

// ---- copies of templates ----
/// A copy of the template under `parent`; null (logged) when the template is missing.
engine::SceneObject* cloneTemplate(const engine::Ref<engine::Template>& source, engine::SceneObject* parent);

// ---- projectiles ----
/// True when the object, or one above it, carries a projectile's component (a missile or a bullet).
bool isProjectile(const engine::SceneObject& object);
/// Arms a missile or shell copy fired by an enemy: shot by an enemy, aimed at `target`.
void armEnemyMissile(engine::SceneObject& copy, const engine::Ref<JoyStickFPSController>& player,
                     const engine::Ref<engine::SceneObject>& target, int hitPower);

} // namespace enemy_links
} // namespace game
