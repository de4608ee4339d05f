/*
 * Computes a canvas's scale from the screen size and keeps the list of canvases from which
 * collectUi picks its roots.
 */
#include "engine/render/UiCanvas.h"

#include "engine/core/Registry.h"
#include "engine/input/Screen.h"
#include "engine/render/LiveList.h"

#include <algorithm>
#include <cmath>

namespace engine {

float UiCanvas::scaleFactor() const {
    // Avoids a division by zero or the logarithm of a negative ratio.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float w = std::log2(float(Screen::width()) / referenceResolution.x);
    const float h = std::log2(float(Screen::height()) / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean: a 2560x720 screen with the 1280x720 reference
    // has w = 1 and h = 0, so the middle setting gives 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * m);
}

void UiCanvas::fields(FieldVisitor& v) {
    FIELD(v, referenceResolution);
    FIELD(v, matchWidthOrHeight);
    FIELD(v, sortOrder);
}

void UiCanvas::methods(MethodTable<UiCanvas>& t) { METHOD(t, scaleFactor); }

void UiCanvas::onEnabled() { liveList<UiCanvas>().add(this); }
void UiCanvas::onDisabled() { liveList<UiCanvas>().remove(this); }
void UiCanvas::onEngineDetach() { liveList<UiCanvas>().remove(this); }
UiCanvas::~UiCanvas() { liveList<UiCanvas>().remove(this); }

} // namespace engine
