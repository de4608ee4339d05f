#pragma once
// Design pixel coordinates of the 800 x 480 layout converted to the real screen, and the back key.
namespace game {

class Utils {
public:
    /// Design width and height of the layout these conversions start from, in pixels.
    static constexpr float designWidth = 800.0f;
    static constexpr float designHeight = 480.0f;

    /// `valX` design pixels as screen pixels: valX / 800 x screen width.
    static float getX(float valX);
    /// `valY` design pixels as screen pixels: valY / 480 x screen height.
    static float getY(float valY);
    /// The back key (Escape on a keyboard) went down this frame.
    static bool isBackKeyPressed();

    /// How much wider the screen is than a design screen of `designW` x `designH` pixels:
    /// (designH / designW) x (screen width / screen height). 1 on a screen of the design's aspect,
    /// above 1 on a wider one. Used to stretch x scales and x positions of laid-out objects.
    static float stretchFactor(float designW, float designH);
};

} // namespace game
