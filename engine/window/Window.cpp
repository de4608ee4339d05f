/*
 * Wraps one SDL window and its OpenGL 3.3 core context. Opening it starts SDL video, creates the
 * window, then the context, and the destructor releases them in reverse. Each frame the caller
 * drains SDL's queue through pollEvents, which turns it into engine events, and shows the drawn
 * image with present. Sizes and pointer positions are reported in drawable pixels, while SDL's
 * window sizes and mouse events use points, so the two differ on high-density displays. Pixel
 * readback and screenshots use the same drawable size.
 */
#include "engine/window/Window.h"

#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>
#include <GL/glcorearb.h>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace engine {

namespace {

// Uses the layout-dependent keycode, so a key reports the symbol it produces, not its physical
// place. The range tests need the same consecutive order in SDL and in Key: SDLK_c - SDLK_a is 2,
// which gives Key::C.
Key translateKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    // SDL places keypad 0 after keypad 9, so only 1 to 9 fit the range and 0 is handled in the
    // switch.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDLK_KP_1));
    switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_CAPSLOCK: return Key::CapsLock;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_QUOTE: return Key::Quote;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_BACKSLASH: return Key::Backslash;
    case SDLK_BACKQUOTE: return Key::BackQuote;
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    case SDLK_KP_MULTIPLY: return Key::KeypadMultiply;
    case SDLK_KP_DIVIDE: return Key::KeypadDivide;
    case SDLK_KP_PERIOD: return Key::KeypadPeriod;
    default: return Key::None;
    }
}

MouseButton translateButton(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return MouseButton::Other;
    }
}

// A variable that exists but is empty counts as not set.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The last setting the driver accepted, not the last one requested.
    bool vsync = false;

    // Window coordinates (points) to drawable pixels, for high-density displays.
    glm::vec2 pixelScale() const {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        // A window without area would divide by zero, so it gets a neutral scale. Otherwise an
        // 800x600 window with a 1600x1200 drawable gives (2, 2).
        if (w <= 0 || h <= 0) return {1.0f, 1.0f};
        return {static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h)};
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Returns null and fills `error` on failure, after undoing the steps that had already succeeded.
std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
    // With no display server named and no driver chosen by the user, falls back to rendering
    // without a screen. The hint must come before video starts, because SDL picks its driver then.
    if (!envSet("SDL_VIDEODRIVER") && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touches stay touches and the mouse stays the mouse; the input layer decides how they map.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = str("window: cannot start SDL video (", SDL_GetError(), ")");
        return nullptr;
    }
    // These attributes must be set before the window is created, since SDL chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    auto impl = std::make_unique<Impl>();
    // With high density allowed, the configured width and height are points and the drawable may
    // have more pixels.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    config.width, config.height, flags);
    if (!impl->window) {
        error = str("window: cannot create a ", config.width, "x", config.height, " window (", SDL_GetError(), ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        // The SDL error is read before the cleanup calls, which could replace it.
        error = str("window: no GL 3.3 core context (", SDL_GetError(), ")");
        SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The swap interval applies to the current context, so this has to come before setVsync.
    SDL_GL_MakeCurrent(impl->window, impl->context);
    std::unique_ptr<Window> w(new Window(std::move(impl)));
    // A refusal does not fail the opening; vsync() then simply reports false.
    w->setVsync(config.vsync);
    return w;
}

Window::~Window() {
    // The context goes before its window, and the subsystem last, balancing the SDL_InitSubSystem
    // call in open.
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Appends to `out` without clearing it and runs until SDL's queue is empty. Events with no
// translation here are consumed and dropped.
void Window::pollEvents(std::vector<WindowEvent>& out) {
    SDL_Event e;
    const Uint32 ownId = SDL_GetWindowID(impl_->window);
    while (SDL_PollEvent(&e)) {
        WindowEvent ev;
        switch (e.type) {
        case SDL_QUIT:
            ev.type = WindowEventType::Quit;
            out.push_back(ev);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != ownId) break;
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                ev.type = WindowEventType::Resized;
                // Asks for the drawable size instead of using the event's own numbers, which are
                // in points.
                ev.size = size();
                out.push_back(ev);
                break;
            case SDL_WINDOWEVENT_MINIMIZED: ev.type = WindowEventType::Minimized; out.push_back(ev); break;
            case SDL_WINDOWEVENT_RESTORED: ev.type = WindowEventType::Restored; out.push_back(ev); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = WindowEventType::FocusGained; out.push_back(ev); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: ev.type = WindowEventType::FocusLost; out.push_back(ev); break;
            // SDL also sends SDL_QUIT when the last window is closed, so one click on the close
            // button can yield two Quit events.
            case SDL_WINDOWEVENT_CLOSE: ev.type = WindowEventType::Quit; out.push_back(ev); break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ev.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            ev.key = translateKey(e.key.keysym.sym);
            // A held key keeps sending KeyDown with `repeat` set; only the first press has it
            // clear.
            ev.repeat = e.key.repeat != 0;
            if (ev.key != Key::None) out.push_back(ev);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Skips mouse events that SDL synthesises from touches, so a finger is not reported
            // both as a touch and as a click.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 s = impl_->pixelScale();
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown : WindowEventType::MouseUp;
            ev.button = translateButton(e.button.button);
            // Points to pixels: (100, 50) at scale 2 becomes (200, 100).
            ev.position = glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * s;
            out.push_back(ev);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 s = impl_->pixelScale();
            ev.type = WindowEventType::MouseMove;
            ev.position = glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * s;
            ev.delta = glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) * s;
            out.push_back(ev);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            ev.type = WindowEventType::MouseWheel;
            // Wheel movement is in scroll steps, possibly fractional, so it is not multiplied by
            // the pixel scale.
            ev.delta = {e.wheel.preciseX, e.wheel.preciseY};
            // Under natural scrolling SDL reports reversed values; negating them keeps one sign
            // convention for the receiver.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ev.delta = -ev.delta;
            out.push_back(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions arrive normalised to the window (0..1); report drawable pixels.
            const glm::ivec2 px = size();
            ev.type = WindowEventType::Touch;
            ev.touchId = static_cast<std::int64_t>(e.tfinger.fingerId);
            ev.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                       : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                : TouchPhase::Moved;
            // On a drawable 1920 pixels wide, x = 0.5 becomes 960.
            ev.position = {e.tfinger.x * static_cast<float>(px.x), e.tfinger.y * static_cast<float>(px.y)};
            ev.delta = {e.tfinger.dx * static_cast<float>(px.x), e.tfinger.dy * static_cast<float>(px.y)};
            out.push_back(ev);
            break;
        }
        default: break;
        }
    }
}

void Window::present() { SDL_GL_SwapWindow(impl_->window); }

// Drawable pixels, not the points that setSize takes.
glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

void Window::setSize(int width, int height) {
    // Takes points: at scale 2, asking for 800x600 makes size() report 1600x1200. Zero or negative
    // values are ignored.
    if (width > 0 && height > 0) SDL_SetWindowSize(impl_->window, width, height);
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::setFullscreen(bool on) {
    // Desktop fullscreen keeps the display's current mode. A refusal is only logged, so check
    // fullscreen() for the outcome.
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warn(str("window: fullscreen ", on ? "on" : "off", " refused (", SDL_GetError(), ")"));
}

bool Window::vsync() const { return impl_->vsync; }

bool Window::setVsync(bool on) {
    // On refusal the stored flag keeps its old value, so vsync() still describes the setting in
    // force.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) return false;
    impl_->vsync = on;
    return true;
}

glm::ivec2 Window::displayResolution() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    // Falls back to the window's own drawable size when the display cannot be queried.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return size();
    return {mode.w, mode.h};
}

float Window::displayDpi() const {
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    // The negated comparison rejects NaN as well as zero and negative values; 96 is the fallback.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0.0f)) return 96.0f;
    return ddpi;
}

std::string_view Window::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? std::string_view(name) : std::string_view();
}

// Needs the context from open to be current, as function pointers can depend on it.
void* Window::glProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

std::vector<std::uint8_t> Window::readPixels() const {
    auto readPixelsFn = reinterpret_cast<PFNGLREADPIXELSPROC>(SDL_GL_GetProcAddress("glReadPixels"));
    auto pixelStore = reinterpret_cast<PFNGLPIXELSTOREIPROC>(SDL_GL_GetProcAddress("glPixelStorei"));
    auto bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    const glm::ivec2 s = size();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(s.x) * s.y * 4);
    // A window with zero width or height ends here too, with an empty result.
    if (!readPixelsFn || !pixelStore || pixels.empty()) return {};
    // Selects the window's own framebuffer in case an offscreen target is bound, and leaves it
    // bound for reading. Read before present(), because a swap leaves the back buffer's contents
    // undefined.
    if (bindFramebuffer) bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Packs rows without padding, matching the buffer size computed above even if other code had
    // set a wider alignment. The setting stays changed afterwards.
    pixelStore(GL_PACK_ALIGNMENT, 1);
    readPixelsFn(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom; images start at the top.
    const std::size_t row = static_cast<std::size_t>(s.x) * 4;
    std::vector<std::uint8_t> flipped(pixels.size());
    // With a height of 3, output rows 0, 1, 2 come from GL rows 2, 1, 0.
    for (int y = 0; y < s.y; ++y)
        std::memcpy(flipped.data() + static_cast<std::size_t>(y) * row,
                    pixels.data() + static_cast<std::size_t>(s.y - 1 - y) * row, row);
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255; // the window is opaque
    return flipped;
}

bool Window::screenshot(const std::string& path, std::string& error) const {
    const glm::ivec2 s = size();
    return writePng(path, s.x, s.y, readPixels(), error);
}

} // namespace engine
