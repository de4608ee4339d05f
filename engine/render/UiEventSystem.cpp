/*
 * Turns a frame's touch and mouse edges into button presses, and passes presses the interface did
 * not take to the scene object under the main camera's ray. process lays the interface out once,
 * then feeds the edges through press and release, which are paired by id in presses_. Who owns a
 * touch is decided at the press and kept until the release, so a drag that starts on the interface
 * does not reach the world when it ends there.
 */
#include "engine/render/UiEventSystem.h"

#include "engine/app/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/UiButton.h"
#include "engine/render/UiLayout.h"

namespace engine {

int UiEventSystem::install(Engine& engine) {
    // The lambda captures this, so this object must stay at its address for as long as the engine
    // can run the system.
    return engine.addSystem(Phase::Ui, [this] { process(); });
}

void UiEventSystem::process() {
    const auto& touches = Input::touches();
    // Mouse edges count only without touches; otherwise a touch that drives the mouse would be
    // handled twice, under two ids.
    const bool pointerDown = touches.empty() && Input::getMouseButtonDown(0);
    const bool pointerUp = touches.empty() && Input::getMouseButtonUp(0);
    bool anyEvent = pointerDown || pointerUp;
    for (const Touch& t : touches)
        anyEvent = anyEvent || t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended ||
                   t.phase == TouchPhase::Cancelled;
    // Laying out the canvases is only needed for hit tests, so frames with nothing but held or
    // moving touches stop here.
    if (!anyEvent) return;

    // Kept between calls to reuse its capacity; collectUi empties it before filling.
    static thread_local std::vector<UiElement> elements;
    collectUi(elements);
    // The first touch also drives the pointer; with touches present the pointer's events are theirs.
    for (const Touch& t : touches) {
        switch (t.phase) {
        case TouchPhase::Began: press(t.fingerId, t.position, elements); break;
        case TouchPhase::Ended:
            // A tap that began and ended between two frames arrives as a touch that has only ended.
            if (!presses_.count(t.fingerId)) press(t.fingerId, t.position, elements);
            release(t.fingerId, t.position, false, elements);
            break;
        case TouchPhase::Cancelled: release(t.fingerId, t.position, true, elements); break;
        default: break;
        }
    }
    const glm::vec2 at = Input::mousePosition();
    if (pointerDown) press(kPointerId, at, elements);
    if (pointerUp) {
        // As with touches, a release without a recorded press gets its press first, so a click
        // within one frame still counts.
        if (!presses_.count(kPointerId)) press(kPointerId, at, elements);
        release(kPointerId, at, false, elements);
    }
}

void UiEventSystem::press(int id, glm::vec2 at, const std::vector<UiElement>& elements) {
    Press p;
    const int hit = hitTestUi(elements, at);
    if (hit >= 0) {
        const UiElement& e = elements[static_cast<std::size_t>(hit)];
        // Set for whatever raycast target is hit, with or without an interactable button, so the
        // element also shields the world behind it.
        p.tookByUi = true;
        p.element = Ref<SceneObject>(e.object);
        if (e.button && e.button->interactable) {
            p.button = Ref<UiButton>(e.button);
            e.button->press();
        }
    }
    // Stored even when nothing was hit, because release ignores ids it cannot find and would then
    // send no pointer-up.
    presses_[id] = p;
    if (!p.tookByUi) sendPointerHooks(id, at, true);
}

void UiEventSystem::release(int id, glm::vec2 at, bool cancelled, const std::vector<UiElement>& elements) {
    auto it = presses_.find(id);
    if (it == presses_.end()) return;
    // Copied and erased before the button's callbacks run, so the touch is already over in
    // presses_ by then.
    const Press p = it->second;
    presses_.erase(it);
    if (UiButton* b = p.button.get()) {
        if (cancelled) {
            b->cancelPress();
        } else {
            const int hit = hitTestUi(elements, at);
            // Compares buttons rather than elements: pressing a button's background and releasing
            // on its label, if that is a raycast target, is still a click.
            const bool over = hit >= 0 && elements[static_cast<std::size_t>(hit)].button == b;
            b->release(over);
        }
    }
    if (!p.tookByUi && !cancelled) sendPointerHooks(id, at, false);
}

void UiEventSystem::sendPointerHooks(int id, glm::vec2 at, bool down) {
    // Only the pointer (the mouse, or the first touch, which drives it) presses objects.
    if (id != kPointerId && !(Input::touchCount() > 0 && Input::getTouch(0).fingerId == id)) return;
    SceneObject* target = nullptr;
    if (down) {
        Camera* camera = Camera::main();
        RaycastHit hit;
        if (camera && Physics::raycast(camera->screenPointToRay(glm::vec3(at, 0.0f)), hit)) target = hit.object.get();
        // Assigned on a miss too, which clears the previous target so that the matching release
        // goes to nobody.
        pointerObject_ = Ref<SceneObject>(target);
    } else {
        // The release goes to the object that got the press, wherever the pointer is now.
        target = pointerObject_.get();
        pointerObject_.reset();
    }
    if (!target) return;
    // A copy, so a hook that adds or removes components does not disturb this loop.
    const std::vector<Component*> components = target->components();
    for (Component* c : components) {
        // Checked at each step because an earlier hook may have changed the state of a later
        // component.
        if (!c->isLive() || !c->isReady()) continue;
        if (down && c->typeInfo().has(HookBits::PointerDown))
            guarded(c, "onPointerDown", [c] { c->onPointerDown(); });
        if (!down && c->typeInfo().has(HookBits::PointerUp))
            guarded(c, "onPointerUp", [c] { c->onPointerUp(); });
    }
}

} // namespace engine
