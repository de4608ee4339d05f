/*
 * Turns a camera's fields and its object's transform into the matrices, rays and point conversions
 * that draw and pick with it. Nothing is cached: each such query takes a fresh snapshot through
 * params() and hands it, with the current screen size where needed, to the free camera maths
 * functions, so a changed field, transform or screen shows at the next call. Enabling puts the
 * camera on the live list that main() and allCameras() scan; disabling, detaching and destruction
 * take it off.
 */
#include "engine/render/Camera.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/LiveList.h"

#include <algorithm>

namespace engine {

namespace {
glm::vec2 screenSize() { return glm::vec2(Screen::size()); }
glm::vec4 toVec(Color c) { return {c.r, c.g, c.b, c.a}; }
} // namespace

Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* firstMain = nullptr;
    for (Camera* c : liveList<Camera>().items()) {
        if (!c->isLive()) continue;
        // Creation orders are compared because the list order is not relied on. With cameras 3, 5
        // (isMain) and 7 (isMain), first ends as 3 and firstMain as 5, and 5 is returned.
        if (!first || c->creationOrder() < first->creationOrder()) first = c;
        if (c->isMain && (!firstMain || c->creationOrder() < firstMain->creationOrder())) firstMain = c;
    }
    return firstMain ? firstMain : first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : liveList<Camera>().items())
        if (c->isLive()) out.push_back(c);
    // std::sort is not stable, so the tie on creation order is what keeps equal draw orders from
    // swapping between calls.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->drawOrder != b->drawOrder) return a->drawOrder < b->drawOrder;
        return a->creationOrder() < b->creationOrder();
    });
    return out;
}

CameraParams Camera::params() const {
    CameraParams p;
    p.orthographic = orthographic;
    p.fieldOfView = fieldOfView;
    p.orthographicSize = orthographicSize;
    p.nearClip = nearClip;
    p.farClip = farClip;
    p.viewport = {viewport.x, viewport.y, viewport.width, viewport.height};
    p.position = transform().position();
    p.rotation = transform().rotation();
    return p;
}

float Camera::aspect() const { return cameraAspect(params(), screenSize()); }
glm::mat4 Camera::viewMatrix() const { return engine::viewMatrix(params()); }
// The engine:: prefix is needed: a plain projectionMatrix here would find the member and not the
// free function.
glm::mat4 Camera::projectionMatrix() const { return engine::projectionMatrix(params(), screenSize()); }

CameraDesc Camera::describe() const {
    const CameraParams p = params();
    CameraDesc d;
    d.view = engine::viewMatrix(p);
    d.projection = engine::projectionMatrix(p, screenSize());
    d.drawOrder = drawOrder;
    d.clearMode = clearMode;
    d.clearColor = toVec(backgroundColor);
    // -1 converts to 0xFFFFFFFF, so every layer bit is set.
    d.layerMask = static_cast<std::uint32_t>(layerMask);
    d.viewport = p.viewport;
    d.fog.enabled = fog;
    // Copies the clear colour, so it must come after clearColor is set above.
    d.fog.color = d.clearColor;
    d.fog.start = fogStart;
    d.fog.end = fogEnd;
    return d;
}

Ray Camera::screenPointToRay(glm::vec3 screenPoint) const {
    return rayThroughScreenPoint(params(), screenSize(), glm::vec2(screenPoint));
}
glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const { return worldToScreen(params(), screenSize(), world); }
glm::vec3 Camera::screenToWorldPoint(glm::vec3 p) const { return screenToWorld(params(), screenSize(), p); }
glm::vec3 Camera::viewportToWorldPoint(glm::vec3 p) const { return viewportToWorld(params(), screenSize(), p); }
glm::vec3 Camera::worldToViewportPoint(glm::vec3 w) const { return worldToViewport(params(), screenSize(), w); }

void Camera::fields(FieldVisitor& v) {
    FIELD(v, fieldOfView);
    FIELD(v, nearClip);
    FIELD(v, farClip);
    FIELD(v, orthographic);
    FIELD(v, orthographicSize);
    FIELD(v, viewport);
    FIELD(v, drawOrder);
    FIELD(v, clearMode);
    FIELD(v, backgroundColor);
    FIELD(v, layerMask);
    FIELD(v, isMain);
    FIELD(v, fog);
    FIELD(v, fogStart);
    FIELD(v, fogEnd);
}

void Camera::methods(MethodTable<Camera>& t) {
    METHOD(t, aspect);
    METHOD(t, worldToScreenPoint);
    METHOD(t, screenToWorldPoint);
    METHOD(t, viewportToWorldPoint);
    METHOD(t, worldToViewportPoint);
}

void Camera::onEnabled() { liveList<Camera>().add(this); }
void Camera::onDisabled() { liveList<Camera>().remove(this); }
void Camera::onEngineDetach() { liveList<Camera>().remove(this); }
// The list holds plain pointers; one left behind here would be followed by the next main() or
// allCameras().
Camera::~Camera() { liveList<Camera>().remove(this); }

} // namespace engine
