/*
 * Pushes raw SDL events into SDL's queue and checks which WindowEvent, if any, the window's
 * pollEvents() makes of each. Small builders fill in the SDL fields a case needs, and expect()
 * gives a default WindowEvent that the test then adjusts. The table is run one event at a time, so
 * each result can be tied to its cause. Both tests need a window and are skipped where
 * openTestWindow() cannot make one.
 */
#include <gtest/gtest.h>

#include <optional>

#include <SDL2/SDL.h>

#include "engine/window/Window.h"
#include "tests/engine/render/WindowTestSupport.h"

using namespace engine;

namespace {

struct Case {
    const char* name;
    SDL_Event in;
    std::optional<WindowEvent> out; ///< nullopt: the event is not reported
};

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// SDL sets `which` to SDL_TOUCH_MOUSEID on mouse events it makes up from touches. One case passes
// that value and expects no event, since the finger events already report the touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions and movements as fractions of the window, so in a 320 by 240 window
// (0.5, 0.25) is pixel (160, 60).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    return e;
}

// The id matters: a focus event that carries another window's id must not be reported.
SDL_Event windowEvent(Uint32 windowId, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = what;
    return e;
}

// Fields left alone keep their defaults and are still compared, so a case also checks that
// unrelated fields are not filled in.
WindowEvent expect(WindowEventType type) {
    WindowEvent w;
    w.type = type;
    return w;
}

} // namespace

TEST(WindowEvents, SdlEventsTranslateToPlainEvents) {
    std::string error;
    auto window = testing_support::openTestWindow(320, 240, error);
    if (!window) GTEST_SKIP() << "no window can be made here: " << error;
    // The expected finger positions are worked out for this size, so at another pixel scale the
    // touch cases would fail for no good reason.
    ASSERT_EQ(window->size(), glm::ivec2(320, 240)) << "the cases assume one pixel per window unit";
    std::vector<WindowEvent> events;
    // Each case demands exactly one event or none, so leftovers from opening would be blamed on
    // the first case.
    window->pollEvents(events); // whatever the system sent while opening

    // Finds the SDL id through the GL context, so the new window's context must be current on this
    // thread.
    const Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    WindowEvent f11 = expect(WindowEventType::KeyDown);
    f11.key = Key::F11;
    WindowEvent repeatedA = f11;
    repeatedA.key = Key::A;
    repeatedA.repeat = true;
    WindowEvent shiftUp = expect(WindowEventType::KeyUp);
    shiftUp.key = Key::LeftShift;
    WindowEvent rightDown = expect(WindowEventType::MouseDown);
    rightDown.button = MouseButton::Right;
    rightDown.position = {10, 20};
    // The button is not set, so this case relies on Left being the default.
    WindowEvent leftUp = expect(WindowEventType::MouseUp);
    leftUp.position = {300, 5};
    // The case sends preciseY 1 marked as flipped, so the sign has to be turned to give -1.
    WindowEvent wheel = expect(WindowEventType::MouseWheel);
    wheel.delta = {0, -1};
    WindowEvent touchBegan = expect(WindowEventType::Touch);
    touchBegan.touchId = 7;
    touchBegan.position = {160, 60};
    // Worked from the fractions in the case: 0.25 of 320 is 80 and 0.5 of 240 is 120; the movement
    // of -0.25 and 0.25 becomes -80 and 60.
    WindowEvent touchMoved = touchBegan;
    touchMoved.phase = TouchPhase::Moved;
    touchMoved.position = {80, 120};
    touchMoved.delta = {-80, 60};
    // Keeps the last position, but the movement is zero because the finger-up case passes none.
    WindowEvent touchEnded = touchMoved;
    touchEnded.phase = TouchPhase::Ended;
    touchEnded.delta = {0, 0};

    SDL_Event flippedWheel{};
    flippedWheel.type = SDL_MOUSEWHEEL;
    flippedWheel.wheel.preciseY = 1.0f;
    flippedWheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    const Case cases[] = {
        {"f11 down", key(SDL_KEYDOWN, SDLK_F11), f11},
        {"auto-repeated a", key(SDL_KEYDOWN, SDLK_a, 1), repeatedA},
        {"left shift up", key(SDL_KEYUP, SDLK_LSHIFT), shiftUp},
        {"a key without a name", key(SDL_KEYDOWN, SDLK_F20), std::nullopt},
        {"right button down", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20), rightDown},
        {"left button up", mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 5), leftUp},
        {"mouse copy of a touch", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID),
         std::nullopt},
        {"flipped wheel", flippedWheel, wheel},
        {"finger down", finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), touchBegan},
        {"finger moves", finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f, -0.25f, 0.25f), touchMoved},
        {"finger up", finger(SDL_FINGERUP, 7, 0.25f, 0.5f), touchEnded},
        {"minimised", windowEvent(id, SDL_WINDOWEVENT_MINIMIZED), expect(WindowEventType::Minimized)},
        {"restored", windowEvent(id, SDL_WINDOWEVENT_RESTORED), expect(WindowEventType::Restored)},
        {"focus lost", windowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST), expect(WindowEventType::FocusLost)},
        {"focus gained", windowEvent(id, SDL_WINDOWEVENT_FOCUS_GAINED), expect(WindowEventType::FocusGained)},
        {"another window's focus", windowEvent(id + 1000, SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt},
        {"close button", windowEvent(id, SDL_WINDOWEVENT_CLOSE), expect(WindowEventType::Quit)},
        {"quit request", quit, expect(WindowEventType::Quit)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SDL_PushEvent() takes a non-const pointer and copies the event into the queue, so a
        // local copy is enough. It returns 1 when the event was queued and 0 when a filter dropped
        // it.
        SDL_Event e = c.in;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        events.clear();
        window->pollEvents(events);
        if (!c.out) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        // An ASSERT, since events[0] is read next. Two events for one SDL event would be wrong as
        // well.
        ASSERT_EQ(events.size(), 1u);
        const WindowEvent& got = events[0];
        EXPECT_EQ(got.type, c.out->type);
        EXPECT_EQ(got.key, c.out->key);
        EXPECT_EQ(got.repeat, c.out->repeat);
        EXPECT_EQ(got.button, c.out->button);
        EXPECT_EQ(got.position, c.out->position);
        EXPECT_EQ(got.delta, c.out->delta);
        EXPECT_EQ(got.touchId, c.out->touchId);
        EXPECT_EQ(got.phase, c.out->phase);
    }
}

// Vsync is off because openTestWindow() asks for that. The display's size and DPI depend on the
// machine, so they are only checked to be positive.
TEST(WindowEvents, VsyncAndSizeQueries) {
    std::string error;
    auto window = testing_support::openTestWindow(200, 100, error);
    if (!window) GTEST_SKIP() << "no window can be made here: " << error;
    EXPECT_FALSE(window->vsync());
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(window->size(), glm::ivec2(200, 100));
    const glm::ivec2 display = window->displayResolution();
    EXPECT_GT(display.x, 0);
    EXPECT_GT(display.y, 0);
    EXPECT_GT(window->displayDpi(), 0.0f);
    EXPECT_FALSE(window->videoDriver().empty());
}
