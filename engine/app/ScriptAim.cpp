/*
 * Turns an object path into a top-left pixel position for scripted input. The object must exist,
 * be undestroyed and be active. Its UI rect gives the point when it has one and no camera is
 * named; otherwise a camera projects its collider centre or position. Both routes yield a
 * bottom-left position, which is bounds-checked and flipped once at the end, and each failure
 * returns nullopt with a message in error.
 */
#include "engine/app/ScriptAim.h"

#include "engine/app/Script.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/UiRect.h"

namespace engine {
namespace {

SceneObject* liveObject(const std::string& path, std::string& error) {
    SceneObject* o = SceneObject::findIncludingInactive(path);
    if (!o || o->isDestroyed()) error = "no object " + quoteScriptString(path);
    else if (!o->activeInHierarchy()) error = quoteScriptString(path) + " is inactive";
    else return o;
    return nullptr;
}

// A mask of -1 accepts any layer number. For other masks the range test has to precede the shift,
// since shifting an int by a negative count or by 32 or more is undefined. Mask 32 sees layer 5,
// because 1 << 5 is 32.
bool seesLayer(const Camera& c, int layer) {
    return c.layerMask == -1 || (layer >= 0 && layer < 32 && (c.layerMask & (1 << layer)) != 0);
}

} // namespace

std::optional<glm::vec2> scriptAimPoint(const std::string& path, const std::string& camera, std::string& error) {
    SceneObject* o = liveObject(path, error);
    if (!o) return std::nullopt;
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    glm::vec2 bottomLeft;
    if (auto* rect = o->getComponent<UiRect>(); rect && camera.empty()) {
        const Rect r = rect->screenRect();
        bottomLeft = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    } else {
        Camera* through = nullptr;
        if (!camera.empty()) {
            SceneObject* co = liveObject(camera, error);
            if (!co) return std::nullopt;
            through = co->getComponent<Camera>();
            if (!through || !through->isLive()) {
                error = "no enabled Camera on " + quoteScriptString(camera);
                return std::nullopt;
            }
        } else {
            // allCameras() is in draw order, so the last that sees the layer is the one drawn on top.
            for (Camera* c : Camera::allCameras())
                if (seesLayer(*c, o->layer)) through = c;
            if (!through) {
                error = "no enabled camera sees layer " + std::to_string(o->layer);
                return std::nullopt;
            }
        }
        // The collider's centre when the object has one, else its position.
        const Collider* collider = o->getComponent<Collider>();
        const glm::vec3 target =
            collider ? o->transform().transformPoint(collider->localCenter()) : o->transform().position();
        const glm::vec3 p = through->worldToScreenPoint(target);
        // A point behind the camera can still project to x and y inside the screen, so depth is
        // tested before they are used.
        if (p.z <= 0) {
            error = quoteScriptString(path) + " is behind the camera";
            return std::nullopt;
        }
        bottomLeft = {p.x, p.y};
    }
    if (bottomLeft.x < 0 || bottomLeft.y < 0 || bottomLeft.x >= screen.x || bottomLeft.y >= screen.y) {
        error = quoteScriptString(path) + " is off screen";
        return std::nullopt;
    }
    // On a screen 1080 high, a bottom-left y of 280 becomes 800.
    return glm::vec2(bottomLeft.x, screen.y - bottomLeft.y);
}

} // namespace engine
