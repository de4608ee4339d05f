#pragma once
// Ratios of the display to the 960 x 640 design screen, and design sizes as fractions of it.
namespace engine {
class TypeRegistry;
}

namespace game {

class UtilsGUITexture {
public:
    /// The design screen the interface textures were drawn for, in pixels.
    static float DESIGN_SCREEN_WIDTH_PIXELS;
    static float DESIGN_SCREEN_HEIGHT_PIXELS;

    /// Display resolution width / 960 and height / 640.
    static float getRatioOfX();
    static float getRatioOfY();
    /// A design size as a fraction of the design screen.
    static float getScaledWidth(float value);
    static float getScaledHeight(float value);
    /// A display position in pixels as a fraction of the display.
    static float getScaledPositionX(float value);
    static float getScaledPositionY(float value);

    static void registerStatics(engine::TypeRegistry& registry);
};

} // namespace game
