#include "game/weapons/WeaponWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeDesc.h"
#include "engine/render/Camera.h"

#include <set>

#if __has_include("engine/physics/Physics.h")
#include "engine/physics/Physics.h"
#define GUNRAIL_WEAPONS_PHYSICS 1
#else
#define GUNRAIL_WEAPONS_PHYSICS 0
#endif

#if __has_include("engine/scene_io/Instantiate.h")
#include "engine/scene_io/Instantiate.h"
#define GUNRAIL_WEAPONS_CLONES 1
#else
#define GUNRAIL_WEAPONS_CLONES 0
#endif

namespace game::weapon_world {

void logOnce(const std::string& text) {
    // Process-wide set of texts already logged; a handful of distinct lines at most.
    static std::set<std::string> logged;
    if (logged.insert(text).second) engine::Log::debug(text);
}

#if GUNRAIL_WEAPONS_PHYSICS
namespace {
void take(const engine::RaycastHit& h, ShotHit& hit) {
    hit.object = h.object;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
}
} // namespace

bool castRay(glm::vec3 origin, glm::vec3 direction, float length, ShotHit& hit) {
    engine::RaycastHit h;
    if (!engine::Physics::raycast(origin, direction, length, h)) return false;
    take(h, hit);
    return true;
}

bool castFromCamera(const engine::Camera& camera, glm::vec2 screenPoint, ShotHit& hit) {
    engine::RaycastHit h;
    const engine::Ray ray = camera.screenPointToRay(glm::vec3(screenPoint, 0.0f));
    if (!engine::Physics::raycast(ray, h, camera.farClip)) return false;
    take(h, hit);
    return true;
}
#else
bool castRay(glm::vec3, glm::vec3, float, ShotHit&) {
    logOnce("weapons: no physics ray casts in this build; every ray misses");
    return false;
}
bool castFromCamera(const engine::Camera&, glm::vec2, ShotHit&) {
    logOnce("weapons: no physics ray casts in this build; every ray misses");
    return false;
}
#endif

#if GUNRAIL_WEAPONS_CLONES
engine::SceneObject* cloneTemplate(const engine::Ref<engine::Template>& source, engine::SceneObject* parent) {
    if (!source.exists()) {
        logOnce("weapons: a template to copy is missing");
        return nullptr;
    }
    return engine::instantiate(source, parent);
}
engine::SceneObject* cloneObject(engine::SceneObject& source, engine::SceneObject* parent) {
    return engine::instantiate(source, parent);
}
void templateField(engine::FieldVisitor& v, const char* name, engine::Ref<engine::Template>& field) {
    v.field(name, field);
}
#else
engine::SceneObject* cloneTemplate(const engine::Ref<engine::Template>&, engine::SceneObject*) {
    logOnce("weapons: no template copies in this build");
    return nullptr;
}
engine::SceneObject* cloneObject(engine::SceneObject&, engine::SceneObject*) {
    logOnce("weapons: no object copies in this build");
    return nullptr;
}
void templateField(engine::FieldVisitor&, const char*, engine::Ref<engine::Template>&) {}
#endif

} // namespace game::weapon_world
