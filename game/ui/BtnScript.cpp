/*
 * Swaps a button's sprite on press and release. The work sits in the free function step, which
 * keeps no state of its own: the caller passes the camera, sprites, ray and hit, so other
 * components can share it.
 */
#include "game/ui/BtnScript.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"

namespace game {

namespace press_picture {
void step(engine::Component& button, engine::Camera* camera, engine::Ray& ray, engine::RaycastHit& hit,
          const engine::Ref<engine::Sprite>& normal, const engine::Ref<engine::Sprite>& pressed) {
    engine::Ref<engine::SpriteDrawer> drawer(button.sceneObject().getComponent<engine::SpriteDrawer>());
    if (camera) {
        ray = camera->screenPointToRay(glm::vec3(engine::Input::mousePosition(), 0.0f));
        // Cast into a local, so a ray that misses leaves the caller's last hit in place.
        engine::RaycastHit found;
        if (engine::Physics::raycast(ray, found, camera->farClip)) {
            hit = found;
            if (engine::Input::getMouseButtonDown(0) && found.object.get() == &button.sceneObject())
                drawer->sprite = pressed;
        }
    }
    // Outside the camera and ray tests, so a release off the button still restores the normal
    // sprite.
    if (engine::Input::getMouseButtonUp(0)) drawer->sprite = normal;
}
} // namespace press_picture

void BtnScript::onFrame() {
    press_picture::step(*this, engine::Camera::main(), ray, hit, normalBtnSprite, pressBtnSprite);
}

void BtnScript::fields(engine::FieldVisitor& v) {
    FIELD(v, normalBtnSprite);
    FIELD(v, pressBtnSprite);
    FIELD(v, ray);
    FIELD(v, hit);
}

} // namespace game
