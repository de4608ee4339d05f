/*
 * At start the object's local x scale and x position are multiplied by one factor from
 * Utils::stretchFactor, while y and z stay untouched. MultiScaleX does the position half for
 * another object, multiplying again on each call.
 */
#include "game/ui/MultiresolutionObject.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteDrawer.h"
#include "game/ui/Utils.h"

namespace game {

void MultiresolutionObject::fields(engine::FieldVisitor& v) {
    FIELD(v, x);
    FIELD(v, y);
    FIELD(v, spriteDrawer);
}

void MultiresolutionObject::methods(engine::MethodTable<MultiresolutionObject>& t) { METHOD(t, MultiScaleX); }

void MultiresolutionObject::onReady() {
    x = 800;
    y = 480;
    if (!spriteDrawer.exists()) spriteDrawer = engine::Ref<engine::SpriteDrawer>(sceneObject().getComponent<engine::SpriteDrawer>());
    // On a 1920 x 1080 screen this is 480 / 800 x 1920 / 1080, about 1.067, so an x position of
    // 300 becomes 320.
    const float f = Utils::stretchFactor(x, y);
    engine::Transform& t = transform();
    glm::vec3 s = t.localScale();
    s.x *= f;
    t.setLocalScale(s);
    glm::vec3 p = t.localPosition();
    p.x *= f;
    t.setLocalPosition(p);
}

void MultiresolutionObject::MultiScaleX(engine::Ref<engine::SceneObject> obj) {
    engine::Transform& t = obj->transform();
    glm::vec3 p = t.localPosition();
    p.x *= Utils::stretchFactor(800, 480);
    t.setLocalPosition(p);
}

} // namespace game
