#pragma once
// Every call the enemies make into other parts of the game and into engine pieces that a build may
// not carry yet (the player controller, the sound manager, projectiles, template copies, colliders and
// rigid bodies). Each call is skipped with one log line while its component is missing, so the rest
// of the enemy's step still runs.
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class AudioClipAsset;
class Component;
struct Contact;
class FieldVisitor;
class SceneObject;
class Template;
} // namespace engine

namespace game {

class JoyStickFPSController;
class SoundManager;

namespace enemy_links {

/// One debug line per distinct text, so a call skipped every frame logs once.
void logOnce(const std::string& text);

// ---- the player controller ----
/// The player controller given in the scene, else the scene's published one (null when neither).
JoyStickFPSController* player(const engine::Ref<JoyStickFPSController>& given);
void damagePlayer(const engine::Ref<JoyStickFPSController>& given, int health);
void gameOver(const engine::Ref<JoyStickFPSController>& given);
void levelCompleted();
void playerControllerField(engine::FieldVisitor& v, const char* name, engine::Ref<JoyStickFPSController>& field);

// ---- sounds ----
void playSoundEffect(const engine::Ref<SoundManager>& soundManager, const engine::Ref<engine::AudioClipAsset>& clip);
void soundManagerField(engine::FieldVisitor& v, const char* name, engine::Ref<SoundManager>& field);

// ---- copies of templates ----
/// A copy of the template under `parent`; null (logged) when it cannot be made.
engine::SceneObject* cloneTemplate(const engine::Ref<engine::Template>& source, engine::SceneObject* parent);
void templateField(engine::FieldVisitor& v, const char* name, engine::Ref<engine::Template>& field);

// ---- projectiles ----
/// True when the object carries a projectile's component (a player or enemy missile, a bullet).
bool isProjectile(const engine::SceneObject& object);
/// Arms a missile or shell copy fired by an enemy: shot by an enemy, aimed at `target`.
void armEnemyMissile(engine::SceneObject& copy, const engine::Ref<JoyStickFPSController>& player,
                     const engine::Ref<engine::SceneObject>& target, int hitPower);

// ---- contacts ----
/// The other side's object of a contact; false when this build reports no contacts.
bool contactOther(const engine::Contact& contact, engine::Ref<engine::SceneObject>& other);

// ---- route followers, colliders and bodies (found by their type names) ----
/// Switches off a component of the object by type name; false when it has none.
bool disableComponent(engine::SceneObject& object, const char* typeName);
/// Removes a component of the object by type name; false when it has none.
bool removeComponent(engine::SceneObject& object, const char* typeName);
/// Gives the object a rigid body and pushes it with `force` (world axes); logged when bodies are missing.
void dropWithBody(engine::SceneObject& object, glm::vec3 force);

} // namespace enemy_links
} // namespace game
