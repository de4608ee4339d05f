#pragma once
// The screen the game draws to: size in pixels, the display's resolution and density, orientation.
#include <glm/glm.hpp>

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static glm::ivec2 size() { return {width(), height()}; }
    static glm::ivec2 currentResolution();
    static float dpi();
    /// The game is landscape only.
    static bool isLandscape() { return true; }

    // ---- engine side ----
    static void setSize(int width, int height);
    static void setDisplay(glm::ivec2 resolution, float dpi);
};

} // namespace engine
