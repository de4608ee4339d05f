#include "game/enemies/EnemyLinks.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeDesc.h"
#include "engine/core/Value.h"

#include <array>
#include <cstring>
#include <set>

#if __has_include("game/weapons/JoyStickFPSController.h")
#include "game/weapons/JoyStickFPSController.h"
#define GUNRAIL_ENEMY_PLAYER 1
#else
#define GUNRAIL_ENEMY_PLAYER 0
#endif

#if __has_include("game/weapons/SoundManager.h")
#include "game/weapons/SoundManager.h"
#define GUNRAIL_ENEMY_SOUNDS 1
#else
#define GUNRAIL_ENEMY_SOUNDS 0
#endif

#if __has_include("engine/physics/Collider.h")
#include "engine/physics/Collider.h"
#define GUNRAIL_ENEMY_CONTACTS 1
#else
#define GUNRAIL_ENEMY_CONTACTS 0
#endif

#if __has_include("engine/scene_io/Instantiate.h")
#include "engine/scene_io/Instantiate.h"
#define GUNRAIL_ENEMY_CLONES 1
#else
#define GUNRAIL_ENEMY_CLONES 0
#endif

namespace game::enemy_links {

void logOnce(const std::string& text) {
    // Process-wide set of texts already logged; a handful of distinct lines at most.
    static std::set<std::string> logged;
    if (logged.insert(text).second) engine::Log::debug(text);
}

// ---- the player controller ----
#if GUNRAIL_ENEMY_PLAYER
JoyStickFPSController* player(const engine::Ref<JoyStickFPSController>& given) {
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
void playerControllerField(engine::FieldVisitor& v, const char* name, engine::Ref<JoyStickFPSController>& field) {
    v.field(name, field);
}
#else
JoyStickFPSController* player(const engine::Ref<JoyStickFPSController>&) { return nullptr; }
void damagePlayer(const engine::Ref<JoyStickFPSController>&, int) {
    logOnce("Enemy: no player controller in this build, damage not applied");
}
void gameOver(const engine::Ref<JoyStickFPSController>&) {
    logOnce("Enemy: no player controller in this build, crash not reported");
}
void levelCompleted() { logOnce("EnemyCounter: no player controller in this build, win not reported"); }
void playerControllerField(engine::FieldVisitor&, const char*, engine::Ref<JoyStickFPSController>&) {}
#endif

// ---- sounds ----
#if GUNRAIL_ENEMY_SOUNDS
void playSoundEffect(const engine::Ref<SoundManager>& soundManager, const engine::Ref<engine::AudioClipAsset>& clip) {
    if (SoundManager* s = soundManager.get()) s->playSoundEffect(clip, 0.0f);
    else logOnce("Enemy: no sound manager, shot sound not played");
}
void soundManagerField(engine::FieldVisitor& v, const char* name, engine::Ref<SoundManager>& field) {
    v.field(name, field);
}
#else
void playSoundEffect(const engine::Ref<SoundManager>&, const engine::Ref<engine::AudioClipAsset>&) {
    logOnce("Enemy: no sound manager in this build, shot sound not played");
}
void soundManagerField(engine::FieldVisitor&, const char*, engine::Ref<SoundManager>&) {}
#endif

// ---- copies of templates ----
#if GUNRAIL_ENEMY_CLONES
engine::SceneObject* cloneTemplate(const engine::Ref<engine::Template>& source, engine::SceneObject* parent) {
    if (!source.exists()) {
        logOnce("Enemy: a shot template is missing, nothing fired");
        return nullptr;
    }
    return engine::instantiate(source, parent);
}
void templateField(engine::FieldVisitor& v, const char* name, engine::Ref<engine::Template>& field) {
    v.field(name, field);
}
#else
engine::SceneObject* cloneTemplate(const engine::Ref<engine::Template>&, engine::SceneObject*) {
    logOnce("Enemy: no template copies in this build, nothing fired");
    return nullptr;
}
void templateField(engine::FieldVisitor&, const char*, engine::Ref<engine::Template>&) {}
#endif

// ---- projectiles ----
namespace {
/// Component classes that make an object a projectile.
constexpr std::array<const char*, 4> kProjectileTypes = {"MissileScript", "BulletHandler", "Bullet", "missile"};

/// Writes one registered field of a component by name.
class FieldWriter : public engine::FieldVisitor {
public:
    FieldWriter(const char* name, engine::Value value) : name_(name), value_(std::move(value)) {}
    void visit(const char* name, void* value, const engine::TypeDesc& type) override {
        if (!written && std::strcmp(name, name_) == 0) written = engine::writeField(value, type, value_);
    }
    bool written = false;

private:
    const char* name_;
    engine::Value value_;
};

bool writeField(engine::Component& c, const char* name, engine::Value value) {
    FieldWriter w(name, std::move(value));
    c.visitFields(w);
    if (!w.written) logOnce("Enemy: " + c.typeName() + " has no field " + name);
    return w.written;
}
} // namespace

bool isProjectile(const engine::SceneObject& object) {
    // The projectile's script may sit on the part that touched or on the body's root above it.
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        for (const char* type : kProjectileTypes)
            if (o->getComponent(type)) return true;
    return false;
}

void armEnemyMissile(engine::SceneObject& copy, const engine::Ref<JoyStickFPSController>& player,
                     const engine::Ref<engine::SceneObject>& target, int hitPower) {
    engine::Component* m = copy.getComponent("MissileScript");
    if (!m) {
        logOnce("Enemy: the fired copy " + copy.name + " has no MissileScript, it is not armed");
        return;
    }
    writeField(*m, "shotByEnemy", engine::Value(true));
    writeField(*m, "joyStickFpsController", engine::Value(player.handle()));
    writeField(*m, "target", engine::Value(target.handle()));
    writeField(*m, "hitPower", engine::Value(hitPower));
}

// ---- contacts ----
#if GUNRAIL_ENEMY_CONTACTS
bool contactOther(const engine::Contact& contact, engine::Ref<engine::SceneObject>& other) {
    other = contact.object;
    return true;
}
#else
bool contactOther(const engine::Contact&, engine::Ref<engine::SceneObject>&) { return false; }
#endif

// ---- route followers, colliders and bodies ----
bool disableComponent(engine::SceneObject& object, const char* typeName) {
    engine::Component* c = object.getComponent(typeName);
    if (!c) return false;
    c->setEnabled(false);
    return true;
}

bool removeComponent(engine::SceneObject& object, const char* typeName) {
    engine::Component* c = object.getComponent(typeName);
    if (!c) return false;
    engine::destroyComponent(c);
    return true;
}

void dropWithBody(engine::SceneObject& object, glm::vec3 force) {
    const engine::TypeInfo* type = engine::TypeRegistry::instance().find("RigidBody");
    engine::Component* body = object.getComponent("RigidBody");
    if (!body && type) body = object.addComponent(*type);
    if (!body) {
        logOnce("Enemy: no rigid bodies in this build, " + object.name + " does not fall");
        return;
    }
    if (!body->invoke("addForce", {engine::Value(force)})) logOnce("Enemy: the rigid body takes no force");
}

} // namespace game::enemy_links
