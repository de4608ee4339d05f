#pragma once
// Routes touches and the pointer to interface buttons, once per frame at the UI step. Each press goes to
// the topmost raycast-target element under it; its button gets onDown, and when that touch ends, onUp
// and (if the release is over the same element) onClick. Elements under the topmost one get nothing.
// Input is only read, never changed: every component still sees every touch and the pointer.
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

#include <map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Engine;
class SceneObject;
class UiButton;
struct UiElement;

class UiEventSystem {
public:
    /// Adds the routing to `engine` at Phase::Ui; returns the system id.
    int install(Engine& engine);
    /// One frame of routing (what the installed system runs).
    void process();

    /// Id used for the pointer when it is not driven by a touch.
    static constexpr int kPointerId = -1;

private:
    void press(int id, glm::vec2 at, const std::vector<UiElement>& elements);
    void release(int id, glm::vec2 at, bool cancelled, const std::vector<UiElement>& elements);
    /// onPointerDown / onPointerUp of the object whose collider the main camera's ray through the
    /// pointer hits; an event the UI took is not passed on.
    void sendPointerHooks(int id, glm::vec2 at, bool down);
    Ref<SceneObject> pointerObject_; // the object that got the last pointer press

    struct Press {
        Ref<UiButton> button;
        Ref<SceneObject> element; // the element that was pressed
        bool tookByUi = false;
    };
    std::map<int, Press> presses_; // by finger id (kPointerId for the pointer)
};

} // namespace engine
