/*
 * Flattens the canvases into one list in draw order and hit-tests that list from its end.
 * collectUi picks the outermost live canvases, sorts them and walks the objects of each; rects
 * stay in reference pixels on the way down and are scaled only when an element is stored. Elements
 * hold raw pointers, so the list must be collected again once objects may have gone.
 */
#include "engine/render/UiLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/LiveList.h"
#include "engine/render/UiButton.h"
#include "engine/render/UiCanvas.h"
#include "engine/render/UiImage.h"
#include "engine/render/UiRect.h"
#include "engine/render/UiText.h"

#include <algorithm>

namespace engine {

bool UiElement::raycastTarget() const {
    return (image && image->raycastTarget) || (text && text->raycastTarget);
}

namespace {
void walkUi(SceneObject& o, const Rect& parentRef, float scale, UiButton* button, bool root,
            std::vector<UiElement>& out) {
    // Returning here drops the whole subtree, not just this object.
    if (!o.activeInHierarchy()) return;
    Rect ref = parentRef;
    UiElement e;
    for (Component* c : o.components()) {
        if (c->isDestroyed()) continue;
        // A UiRect counts unless destroyed, whereas images, texts and buttons must also be live.
        if (auto* r = dynamic_cast<UiRect*>(c)) {
            if (!root) ref = r->layoutIn(parentRef); // a canvas covers the whole screen
        }
        else if (auto* i = dynamic_cast<UiImage*>(c); i && i->isLive() && !e.image) e.image = i;
        else if (auto* t = dynamic_cast<UiText*>(c); t && t->isLive() && !e.text) e.text = t;
        else if (auto* b = dynamic_cast<UiButton*>(c); b && b->isLive()) button = b;
    }
    // Done after the loop so that a button listed after the image on the same object still
    // applies. An object with neither image nor text stores nothing, yet its rect and button still
    // pass to its children.
    if (e.image || e.text) {
        e.rect = {ref.x * scale, ref.y * scale, ref.width * scale, ref.height * scale};
        e.scale = scale;
        e.object = &o;
        e.button = button;
        out.push_back(e);
    }
    for (Transform* child : o.transform().children()) walkUi(child->sceneObject(), ref, scale, button, false, out);
}
} // namespace

void collectUi(std::vector<UiElement>& out) {
    out.clear();
    std::vector<UiCanvas*> roots;
    for (UiCanvas* c : liveList<UiCanvas>().items()) {
        if (!c->isLive()) continue;
        // A canvas inside another canvas is laid out as part of the outer one.
        SceneObject* parent = c->sceneObject().parent();
        if (parent && parent->getComponentInParent<UiCanvas>()) continue;
        roots.push_back(c);
    }
    std::sort(roots.begin(), roots.end(), [](const UiCanvas* a, const UiCanvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        // std::sort is not stable, so canvases with equal sortOrder need this tie-break to keep a
        // fixed order.
        return a->creationOrder() < b->creationOrder();
    });
    for (UiCanvas* c : roots) {
        const float scale = c->scaleFactor();
        // The screen in reference pixels: 1920 pixels at scale 1.5 become 1280, so anchors at 1
        // land on the real screen edge.
        const Rect screen{0, 0, float(Screen::width()) / scale, float(Screen::height()) / scale};
        walkUi(c->sceneObject(), screen, scale, nullptr, true, out);
    }
}

int hitTestUi(const std::vector<UiElement>& elements, glm::vec2 p) {
    // Testing before decrementing keeps the unsigned index from wrapping at 0, and an empty list
    // goes straight to -1.
    for (std::size_t i = elements.size(); i-- > 0;)
        if (elements[i].raycastTarget() && elements[i].rect.contains(p)) return static_cast<int>(i);
    return -1;
}

} // namespace engine
