#pragma once
// Lays out every live canvas into a flat list of interface elements in draw order (canvases by sort
// order, then each canvas's objects in hierarchy pre-order), with screen-pixel rects. The renderer draws
// this list front to back and the UI event system hit-tests it back to front.
#include "engine/core/Types.h"

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class SceneObject;
class UiButton;
class UiCanvas;
class UiImage;
class UiText;

struct UiElement {
    Rect rect; // screen pixels, origin bottom left
    float scale = 1.0f; // screen pixels per reference pixel of the element's canvas
    SceneObject* object = nullptr;
    UiImage* image = nullptr; // live image on the object, if any
    UiText* text = nullptr;   // live text on the object, if any
    /// The button that handles touches on this element: on the object itself or its nearest ancestor
    /// inside the canvas.
    UiButton* button = nullptr;
    bool raycastTarget() const;
};

void collectUi(std::vector<UiElement>& out);
/// Index of the topmost raycast-target element under a screen point, or -1.
int hitTestUi(const std::vector<UiElement>& elements, glm::vec2 screenPoint);

} // namespace engine
