/*
 * Resolves anchors, pivot and offsets into a rect, and finds an object's screen rect by recursing
 * through its parents. Only the outermost canvas acts as the root, as in collectUi; the two must
 * agree, or containsScreenPoint would differ from the touch hit test.
 */
#include "engine/render/UiRect.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/UiCanvas.h"

namespace engine {

Rect UiRect::layoutIn(const Rect& parent) const {
    const glm::vec2 pMin(parent.x, parent.y), pSize(parent.width, parent.height);
    const glm::vec2 aMin = pMin + pSize * anchorMin;
    const glm::vec2 aMax = pMin + pSize * anchorMax;
    // With anchors 0 and 1 across a 1280 wide parent, a sizeDelta of -20 gives 1260, and a centred
    // pivot leaves 10 on each side.
    const glm::vec2 size = (aMax - aMin) + sizeDelta;
    const glm::vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition;
    // With the default fields in a 1280x720 parent the pivot is at (640, 360) and the size is 100,
    // so the corner is (590, 310).
    const glm::vec2 min = pivotAt - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

namespace {
// Reference-pixel rect of an object and the canvas scale above it.
Rect referenceRect(const SceneObject& o, float& scale) {
    SceneObject* parent = o.parent();
    const auto* canvas = o.getComponent<UiCanvas>();
    if (canvas && (!parent || !parent->getComponentInParent<UiCanvas>())) {
        // Set once at the top of the recursion and handed back unchanged through each level.
        scale = canvas->scaleFactor();
        return {0, 0, float(Screen::width()) / scale, float(Screen::height()) / scale};
    }
    // Without a canvas above, the topmost object is laid out in raw screen pixels at scale 1.
    const Rect parentRect = parent ? referenceRect(*parent, scale)
                                   : (scale = 1.0f, Rect{0, 0, float(Screen::width()), float(Screen::height())});
    const auto* rect = o.getComponent<UiRect>();
    // An object without a UiRect passes its parent's rect on, as walkUi does.
    return rect ? rect->layoutIn(parentRect) : parentRect;
}
} // namespace

Rect UiRect::screenRect() const {
    float scale = 1.0f;
    const Rect r = referenceRect(sceneObject(), scale);
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

void UiRect::fields(FieldVisitor& v) {
    FIELD(v, anchorMin);
    FIELD(v, anchorMax);
    FIELD(v, pivot);
    FIELD(v, anchoredPosition);
    FIELD(v, sizeDelta);
}

void UiRect::methods(MethodTable<UiRect>& t) {
    METHOD(t, screenRect);
    METHOD(t, containsScreenPoint);
}

} // namespace engine
