/*
 * Fits an object to the actual screen once, before its first frame. A background is scaled on both
 * axes to fill the camera's view; anything else has its x scale and x position multiplied by the
 * stretch factor for its design size, with y left alone.
 */
#include "game/ui/MultiResGameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDrawer.h"
#include "game/ui/Utils.h"

namespace game {

void MultiResGameObject::fields(engine::FieldVisitor& v) {
    FIELD(v, MultiresPosition);
    FIELD(v, MultiresScale);
    FIELD(v, camera);
    FIELD(v, DefaultScreenWidth);
    FIELD(v, DefaultScreenHeight);
    FIELD(v, isBackground);
}

void MultiResGameObject::methods(engine::MethodTable<MultiResGameObject>& t) { METHOD(t, ResizeSpriteToScreen); }

void MultiResGameObject::onReady() {
    // The game runs in landscape only, so there is no orientation to set here.
    if (!camera.exists()) camera = engine::Ref<engine::Camera>(engine::Camera::main());
    if (isBackground) {
        ResizeSpriteToScreen();
        return;
    }
    const float f = Utils::stretchFactor(static_cast<float>(DefaultScreenWidth), static_cast<float>(DefaultScreenHeight));
    engine::Transform& t = transform();
    if (MultiresScale) {
        glm::vec3 s = t.localScale();
        s.x *= f;
        t.setLocalScale(s);
    }
    if (MultiresPosition) {
        glm::vec3 p = t.localPosition();
        p.x *= f;
        t.setLocalPosition(p);
    }
}

void MultiResGameObject::ResizeSpriteToScreen() {
    auto* drawer = sceneObject().getComponent<engine::SpriteDrawer>();
    if (!drawer) return;
    engine::Transform& t = transform();
    // Resets the scale so that an earlier one cannot enter the measured size. A sprite without
    // area then keeps scale 1.
    t.setLocalScale(glm::vec3(1.0f));
    const glm::vec2 size = drawer->boundsSize();
    if (size.x <= 0 || size.y <= 0) return;
    // Without a camera there is no view to fit; `->` ends this step with one log line.
    const float viewHeight = 2.0f * camera->orthographicSize;
    const float viewWidth =
        viewHeight / static_cast<float>(engine::Screen::height()) * static_cast<float>(engine::Screen::width());
    // With orthographicSize 5 on a 960 by 640 screen the view is 15 by 10, so a 3 by 2 sprite gets
    // scale 5 on both axes. The axes are fitted separately, so other proportions are distorted.
    t.setLocalScale(glm::vec3(viewWidth / size.x, viewHeight / size.y, 1.0f));
}

} // namespace game
