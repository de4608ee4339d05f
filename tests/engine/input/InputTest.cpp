/*
 * Feeds raw touch, mouse and key events to the static Input class and checks what gameplay reads
 * back. Events are sent between frames and seen after the next beginFrame(), which also turns
 * "down" into "held" and drops ended touches. Incoming positions count pixels from the top, while
 * read positions count from the bottom of a 720-pixel screen. The platform setting decides whether
 * the left mouse button also acts as a touch.
 */
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

#include <gtest/gtest.h>

using engine::Input;
using engine::Key;
using engine::MouseButton;
using engine::Platform;
using engine::TouchPhase;

namespace {

struct InputTest : ::testing::Test {
    InputTest() {
        // Input's state is static and would leak between tests; the destructor resets it again for
        // whatever runs next.
        Input::reset();
        Input::setPlatform(Platform::Phone);
        engine::Screen::setSize(1280, 720);
    }
    ~InputTest() override {
        Input::reset();
        Input::setPlatform(Platform::Phone);
    }
};

TEST_F(InputTest, TouchPhasesAcrossFramesAndThePointer) {
    Input::touchDown(3, {100, 700}); // top-left pixels: 20 px above the bottom
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(100, 20));
    EXPECT_TRUE(Input::getMouseButtonDown(0)); // the first touch drives the pointer
    Input::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    Input::touchMove(3, {110, 690});
    Input::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // y goes from 700 to 690 in top-left pixels, which is up, so the delta is +10 on both axes.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(10, 10));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(110, 30));
    Input::touchUp(3, {110, 690});
    Input::beginFrame();
    // The released touch is still listed for one frame so that its Ended phase can be seen; it is
    // gone after the next beginFrame().
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SecondTouchDoesNotMoveThePointer) {
    Input::touchDown(0, {10, 10});
    Input::touchDown(1, {500, 500});
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 2);
    Input::touchMove(1, {600, 500});
    Input::beginFrame();
    // Touch 0 stays at (10, 720 - 10); the move of touch 1 has no effect.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 710));
}

struct MouseCase {
    const char* name;
    Platform platform;
    MouseButton button;
    int touches;      // touches seen after the press
    int pointerButton; // pointer button held after the press
};

class MouseMapping : public InputTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseMapping, LeftButtonIsTouchZeroOnPhoneOnly) {
    Input::setPlatform(GetParam().platform);
    Input::mouseDown(GetParam().button, {640, 360});
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), GetParam().touches);
    EXPECT_TRUE(Input::getMouseButton(GetParam().pointerButton));
    if (GetParam().touches) {
        EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    }
    // Move and release fall in one frame: the button must read as up, not held.
    Input::mouseMove({650, 360});
    Input::mouseUp(GetParam().button, {650, 360});
    Input::beginFrame();
    EXPECT_FALSE(Input::getMouseButton(GetParam().pointerButton));
    EXPECT_TRUE(Input::getMouseButtonUp(GetParam().pointerButton));
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseMapping,
                         ::testing::Values(MouseCase{"phone_left", Platform::Phone, MouseButton::Left, 1, 0},
                                           MouseCase{"phone_right", Platform::Phone, MouseButton::Right, 0, 1},
                                           MouseCase{"desktop_left", Platform::Desktop, MouseButton::Left, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, KeysByNameDownUpAndAxes) {
    Input::keyDown(Key::Space);
    Input::keyDown(Key::D);
    Input::beginFrame();
    EXPECT_TRUE(Input::getKeyDown("space"));
    EXPECT_TRUE(Input::getKey("SPACE"));
    EXPECT_FALSE(Input::getKey("no such key"));
    // D alone pushes the axis to 1; with Left held as well the two cancel to 0.
    EXPECT_EQ(Input::getAxis("Horizontal"), 1.0f);
    Input::keyDown(Key::Left);
    Input::beginFrame();
    EXPECT_FALSE(Input::getKeyDown("space"));
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
    // Ends held keys as real releases, so the next frame reports getKeyUp instead of losing them
    // silently.
    Input::releaseAll();
    Input::beginFrame();
    EXPECT_TRUE(Input::getKeyUp("space"));
    EXPECT_FALSE(Input::anyKey());
}

} // namespace
