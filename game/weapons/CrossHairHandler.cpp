/*
 * Casts a ray forward from its own object on every physics step and tints the object's sprite by
 * the tag of what was hit. The colour is set only after a hit, so the last one stays until the ray
 * meets something again.
 */
#include "game/weapons/CrossHairHandler.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteDrawer.h"
#include "game/core/LogOnce.h"

#include <array>

namespace game {

bool CrossHairHandler::isRedTag(const std::string& tag) {
    static const std::array<const char*, 6> tags = {"EnemyTroop", "EnemyParatroop", "EnemyCar",
                                                    "EnemyHeli",  "EnemyPlane",     "EnemyTank"};
    for (const char* t : tags)
        if (tag == t) return true;
    return false;
}

void CrossHairHandler::onPhysicsStep() {
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(transform().position(), transform().forward(), raylength, hit)) return;
    auto* sprite = sceneObject().getComponent<engine::SpriteDrawer>();
    if (!sprite) {
        logOnce("CrossHairHandler on " + sceneObject().path() + ": no SpriteDrawer");
        return;
    }
    // A hit without an object counts as no enemy and gives white. The tag must equal a listed one
    // exactly, case included.
    const bool enemy = hit.object.exists() && isRedTag(hit.object->tag);
    sprite->setColor(enemy ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1});
}

void CrossHairHandler::fields(engine::FieldVisitor& v) { FIELD(v, raylength); }

} // namespace game
