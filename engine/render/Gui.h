#pragma once
// Immediate-mode drawing from onDrawGui: what a component draws there is shown on top of everything in
// this frame's picture only. Rects are pixels with the origin at the top left of the screen.
#include "engine/core/Types.h"
#include "engine/render/RenderTypes.h"

#include <string>
#include <vector>

namespace engine {

class Gui {
public:
    /// Text drawn left-aligned and vertically centred in `rect`.
    static void label(Rect topLeftPixels, const std::string& text);
    static void label(Rect topLeftPixels, const std::string& text, Color color, float pixelSize);
    /// A filled rectangle.
    static void box(Rect topLeftPixels, Color color);

    // ---- engine side ----
    /// The items drawn during the current frame.
    static const std::vector<UiItem>& items();
};

} // namespace engine
