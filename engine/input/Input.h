#pragma once
// Touches, the pointer, keys and named axes, as the game reads them. Positions are pixels with the
// origin at the bottom left of the screen. Events arrive between frames (from the window or from a
// script) and take effect when the next frame begins, so every component sees the same input for the
// whole frame. The first touch also drives the pointer. On the phone platform (the default) the left
// mouse button is touch 0; right and middle buttons, the wheel and the mouse axes stay mouse input.
// Nothing ever consumes input: every component sees every touch and pointer event.
#include "engine/input/InputTypes.h"
#include "engine/window/Keys.h"

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};      // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f}; // pixels moved since the last frame
    float deltaTime = 0;           // seconds since the touch last changed
    int tapCount = 1;
};

class Input {
public:
    // ---- touches ----
    static int touchCount();
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();

    // ---- pointer (mouse, or the first touch) ----
    /// 0 left, 1 right, 2 middle.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    static glm::vec2 mouseScrollDelta();

    // ---- keys ----
    static bool getKey(Key key);
    static bool getKeyDown(Key key);
    static bool getKeyUp(Key key);
    /// By name ("space", "f", "left shift"); an unknown name reads false.
    static bool getKey(const std::string& name);
    static bool getKeyDown(const std::string& name);
    static bool getKeyUp(const std::string& name);
    static bool anyKey();
    static bool anyKeyDown();

    // ---- axes ----
    /// "Horizontal" / "Vertical" (arrows and WASD, -1..1), "Mouse X" / "Mouse Y" (pointer motion this
    /// frame, 0.1 per pixel), "Mouse ScrollWheel" (wheel steps). Unknown names read 0.
    static float getAxis(const std::string& name);
    static float getAxisRaw(const std::string& name) { return getAxis(name); }

    static Platform platform();
    static bool isMobilePlatform() { return platform() == Platform::Phone; }

    // ---- feeding (window and scripts); positions are top-left pixels as the window reports them ----
    static void setPlatform(Platform platform);
    static void touchDown(int id, glm::vec2 topLeft);
    static void touchMove(int id, glm::vec2 topLeft);
    static void touchUp(int id, glm::vec2 topLeft);
    static void touchCancel(int id);
    static void mouseDown(MouseButton button, glm::vec2 topLeft);
    static void mouseUp(MouseButton button, glm::vec2 topLeft);
    static void mouseMove(glm::vec2 topLeft);
    static void mouseWheel(glm::vec2 steps);
    static void keyDown(Key key);
    static void keyUp(Key key);
    /// Drops everything held (focus loss, restart).
    static void releaseAll();

    // ---- engine side ----
    /// Applies the events queued since the last frame (frame step 1).
    static void beginFrame();
    static void reset();
    /// Top-left pixel coordinates (window, scripts) to the game's bottom-left ones.
    static glm::vec2 toScreen(glm::vec2 topLeft);
};

} // namespace engine
