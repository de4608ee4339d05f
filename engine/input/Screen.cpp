/*
 * Holds the drawing size and the display's resolution and density in file-local variables, so
 * every caller of the static getters sees the values last set.
 */
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int screenWidth = 1280, screenHeight = 720;
glm::ivec2 displayResolution{1280, 720};
float displayDpi = 96.0f;
} // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
glm::ivec2 Screen::currentResolution() { return displayResolution; }
float Screen::dpi() { return displayDpi; }

void Screen::setSize(int width, int height) {
    // At least one pixel each way: a width of 0 or -5 is stored as 1.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

void Screen::setDisplay(glm::ivec2 resolution, float dpi) {
    displayResolution = resolution;
    displayDpi = dpi;
}

} // namespace engine
