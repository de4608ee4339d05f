/*
 * Zooms the scope camera with a lever dragged on the HUD. A touch or the held mouse button gives a
 * screen height, the lever moves there within its limits, and its clamped local height sets the
 * field of view. onReady must run before the first drag, because it stores the lever's screen
 * column and the zoom range. A touch has to begin on the lever, while the mouse drags it from
 * anywhere.
 */
#include "game/weapons/ScopeZoomHandler.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/weapons/GunsManager.h"

#include <algorithm>

namespace game {

float ScopeZoomHandler::clampLever() {
    engine::Transform& t = Lever->transform();
    glm::vec3 p = t.localPosition();
    p.y = std::clamp(p.y, leverMinY, leverMaxY);
    t.setLocalPosition(p);
    return p.y;
}

// Pulls only the lever into its limits; the field of view stays as it is until the next drag.
void ScopeZoomHandler::onEnabled() {
    if (Lever.exists()) clampLever();
}

void ScopeZoomHandler::onReady() {
    LeverScreenPosition = HudCamera->worldToScreenPoint(Lever->transform().position());
    zoomPercentage = unzoomedFieldOfView - gManager->getScopePower();
    zoomConstantPercentage = zoomPercentage / 100.0f;
}

void ScopeZoomHandler::OnTouchMoved(float /*x*/, float y) {
    // Depth 1 in front of the HUD camera, at the lever's own screen column.
    Lever->transform().setPosition(HudCamera->screenToWorldPoint({LeverScreenPosition.x, y, 1.0f}));
    // Clamped after the move because the limits are in the parent's space, while the pointer gives
    // a world position.
    const float height = clampLever();
    // The zoom range is the unzoomed angle minus the gun's scope power, so height 0 means no zoom
    // and height 1 gives the scope power itself. With 60 and 20 the range is 40, and height 0.5
    // gives 40 degrees.
    scopeCam->fieldOfView = unzoomedFieldOfView - height * zoomPercentage;
}

void ScopeZoomHandler::SetActive(bool active, engine::Ref<engine::SceneObject> /*weaponObject*/) {
    sceneObject().setActive(active);
}

bool ScopeZoomHandler::isInBounds(engine::Rect rect, float x, float y) {
    // Mirrors y before the test, as the rectangle counts it from the opposite screen edge: at
    // height 1080, y 100 becomes 980. Points on the border count as inside.
    const float flipped = static_cast<float>(engine::Screen::height()) - y;
    return x >= rect.x && x <= rect.x + rect.width && flipped >= rect.y && flipped <= rect.y + rect.height;
}

bool ScopeZoomHandler::touchesLever(glm::vec2 point) const {
    engine::RaycastHit hit;
    const engine::Camera& camera = *HudCamera;
    if (!engine::Physics::raycast(camera.screenPointToRay(glm::vec3(point, 0.0f)), hit, camera.farClip)) return false;
    // Climbs the parents so that a hit on a child of the lever counts too.
    for (engine::SceneObject* o = hit.object.get(); o; o = o->parent())
        if (o == Lever.get()) return true;
    return false;
}

void ScopeZoomHandler::onFrame() {
    if (engine::Input::isMobilePlatform()) {
        for (const engine::Touch& touch : engine::Input::touches()) {
            const bool mine = fingerIndex >= 0 && touch.fingerId == fingerIndex;
            switch (touch.phase) {
            case engine::TouchPhase::Began:
                // A second finger that begins on the lever takes over the drag from the first.
                if (touchesLever(touch.position)) fingerIndex = touch.fingerId;
                break;
            case engine::TouchPhase::Moved:
                if (mine) OnTouchMoved(touch.position.x, touch.position.y);
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Cancelled:
                if (mine) fingerIndex = -1;
                break;
            case engine::TouchPhase::Stationary: break;
            }
        }
        return;
    }
    if (engine::Input::getMouseButton(0)) {
        const glm::vec2 mouse = engine::Input::mousePosition();
        OnTouchMoved(mouse.x, mouse.y);
    }
}

void ScopeZoomHandler::fields(engine::FieldVisitor& v) {
    FIELD(v, weapon);
    FIELD(v, zoomPercentage);
    FIELD(v, zoomConstantPercentage);
    FIELD(v, Lever);
    FIELD(v, HudCamera);
    FIELD(v, scopeCam);
    FIELD(v, gManager);
    FIELD(v, leverMinY);
    FIELD(v, leverMaxY);
    FIELD(v, LeverScreenPosition);
    FIELD(v, fingerIndex);
}

void ScopeZoomHandler::methods(engine::MethodTable<ScopeZoomHandler>& t) {
    METHOD(t, OnTouchDown);
    METHOD(t, OnTouchMoved);
    METHOD(t, OnTouchUp);
    METHOD(t, SetActive);
    METHOD(t, isInBounds);
}

} // namespace game
