/*
 * Relates sizes and positions to the screen by plain division. The ratio and position functions
 * ask for the display size on each call, while getScaledWidth and getScaledHeight depend on the
 * design size alone. That design size is a pair of mutable statics, exposed by registerStatics, so
 * a changed value affects the next call.
 */
#include "game/ui/UtilsGUITexture.h"

#include "engine/core/Registry.h"
#include "engine/input/Screen.h"

namespace game {

float UtilsGUITexture::DESIGN_SCREEN_WIDTH_PIXELS = 960.0f;
float UtilsGUITexture::DESIGN_SCREEN_HEIGHT_PIXELS = 640.0f;

namespace {
// The display's current resolution; before the display is known (headless start-up) the screen size.
glm::vec2 displaySize() {
    glm::ivec2 r = engine::Screen::currentResolution();
    if (r.x <= 0 || r.y <= 0) r = engine::Screen::size();
    return glm::vec2(r);
}
} // namespace

// On a 1920 x 1280 display both ratios are 2 with the initial design size.
float UtilsGUITexture::getRatioOfX() { return displaySize().x / DESIGN_SCREEN_WIDTH_PIXELS; }
float UtilsGUITexture::getRatioOfY() { return displaySize().y / DESIGN_SCREEN_HEIGHT_PIXELS; }
float UtilsGUITexture::getScaledWidth(float value) { return value / DESIGN_SCREEN_WIDTH_PIXELS; }
float UtilsGUITexture::getScaledHeight(float value) { return value / DESIGN_SCREEN_HEIGHT_PIXELS; }
float UtilsGUITexture::getScaledPositionX(float value) { return value / displaySize().x; }
float UtilsGUITexture::getScaledPositionY(float value) { return value / displaySize().y; }

void UtilsGUITexture::registerStatics(engine::TypeRegistry& registry) {
    STATIC_FIELD(registry, UtilsGUITexture, DESIGN_SCREEN_WIDTH_PIXELS);
    STATIC_FIELD(registry, UtilsGUITexture, DESIGN_SCREEN_HEIGHT_PIXELS);
}

} // namespace game
