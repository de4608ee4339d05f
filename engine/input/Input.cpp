/*
 * Turns queued window and script events into input state that stays fixed for a whole frame. The
 * feeding functions only append to a queue; beginFrame retires finished touches, clears the
 * one-frame flags and then applies the queue in arrival order, and the getters read the result.
 * Touch and mouse events meet in the pointer helpers, so a finger can act as button 0 and, on the
 * phone platform, the left button can act as a finger. Everything lives in one static State.
 */
#include "engine/input/Input.h"

#include "engine/core/Time.h"
#include "engine/input/Screen.h"

#include <algorithm>
#include <bitset>

namespace engine {
namespace {

enum class EvKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, Wheel, KeyDown, KeyUp };

// Which members count depends on kind. A Wheel event carries its steps in pos, not a pixel
// position.
struct Ev {
    EvKind kind;
    int id = 0;
    glm::vec2 pos{0.0f}; // bottom-left pixels
    MouseButton button = MouseButton::Left;
    Key key = Key::None;
};

// The extra slot makes the value of Key::Count itself a valid index.
constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count) + 1;

// touches and touchChanged run in parallel: an entry added to or erased from one must be added to
// or erased from the other at the same index. held lasts until a release, while down and up last
// one frame.
struct State {
    Platform platform = Platform::Phone;
    std::vector<Ev> queue;
    std::vector<Touch> touches;
    std::vector<double> touchChanged; // real time each touch last changed
    int pointerTouch = -1;            // finger driving the pointer, or -1
    bool mouseTouch = false;          // touch 0 comes from the left mouse button
    bool held[3] = {}, down[3] = {}, up[3] = {};
    glm::vec2 mouse{0.0f}, previousMouse{0.0f}, wheel{0.0f};
    std::bitset<kKeys> keys, keysDown, keysUp;
};
State& st() {
    static State s;
    return s;
}

// The results index held, down and up, and match the numbers getMouseButton takes. Callers drop
// the event on -1.
int buttonIndex(MouseButton b) {
    switch (b) {
    case MouseButton::Left: return 0;
    case MouseButton::Right: return 1;
    case MouseButton::Middle: return 2;
    default: return -1;
    }
}

// Finished touches stay listed until the next frame, so they are skipped here; a finger that lifts
// and lands again within one frame gets a second entry. The pointer is invalid once touches grows
// or shrinks.
Touch* findTouch(int id) {
    for (Touch& t : st().touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) return &t;
    return nullptr;
}

void pointerPress(int b, glm::vec2 pos) {
    auto& s = st();
    s.held[b] = true;
    s.down[b] = true;
    s.mouse = pos;
}
void pointerRelease(int b, glm::vec2 pos) {
    auto& s = st();
    // A release without a press reports no up. After a press and release in the same frame, down
    // and up are both true and held is false.
    if (!s.held[b]) return;
    s.held[b] = false;
    s.up[b] = true;
    s.mouse = pos;
}

void stamp(std::size_t index) {
    auto& s = st();
    // The difference must be taken before the stored time is overwritten, or the elapsed time
    // would be lost.
    s.touches[index].deltaTime = static_cast<float>(Time::realTime() - s.touchChanged[index]);
    s.touchChanged[index] = Time::realTime();
}

void applyTouchDown(int id, glm::vec2 pos) {
    auto& s = st();
    if (Touch* t = findTouch(id)) { // a second down for a held finger: treat as a move
        t->deltaPosition += pos - t->position;
        t->position = pos;
        return;
    }
    s.touches.push_back(Touch{id, TouchPhase::Began, pos, glm::vec2(0.0f), 0.0f, 1});
    s.touchChanged.push_back(Time::realTime());
    // Only a finger that lands while the pointer is free takes it. When the driving finger lifts,
    // fingers already down do not inherit it.
    if (s.pointerTouch < 0 && !s.held[0]) {
        s.pointerTouch = id;
        pointerPress(0, pos);
    }
}

void applyTouchMove(int id, glm::vec2 pos) {
    auto& s = st();
    Touch* t = findTouch(id);
    if (!t) return;
    // A touch that lands and moves in one frame stays Began, so readers do not miss its start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    // Moves within a frame add up: x going from 10 to 14 to 20 gives 4 + 6 = 10. The delta needs
    // the old position, so it comes first.
    t->deltaPosition += pos - t->position;
    t->position = pos;
    stamp(static_cast<std::size_t>(t - s.touches.data()));
    if (s.pointerTouch == id) s.mouse = pos;
}

void applyTouchEnd(int id, glm::vec2 pos, bool cancelled) {
    auto& s = st();
    Touch* t = findTouch(id);
    if (!t) return;
    // A cancel event carries no position, so the touch keeps its last one.
    if (!cancelled) {
        t->deltaPosition += pos - t->position;
        t->position = pos;
    }
    t->phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    stamp(static_cast<std::size_t>(t - s.touches.data()));
    // A cancelled driving finger also releases button 0, so the game sees an ordinary button up.
    if (s.pointerTouch == id) {
        s.pointerTouch = -1;
        pointerRelease(0, t->position);
    }
}

void apply(const Ev& e) {
    auto& s = st();
    switch (e.kind) {
    case EvKind::TouchDown: applyTouchDown(e.id, e.pos); break;
    case EvKind::TouchMove: applyTouchMove(e.id, e.pos); break;
    case EvKind::TouchUp: applyTouchEnd(e.id, e.pos, false); break;
    case EvKind::TouchCancel: applyTouchEnd(e.id, e.pos, true); break;
    case EvKind::MouseDown: {
        const int b = buttonIndex(e.button);
        if (b < 0) break;
        // The left button becomes finger 0, which presses the pointer through applyTouchDown if
        // the pointer is free.
        if (b == 0 && s.platform == Platform::Phone) {
            s.mouseTouch = true;
            applyTouchDown(0, e.pos);
        } else {
            pointerPress(b, e.pos);
        }
        break;
    }
    case EvKind::MouseUp: {
        const int b = buttonIndex(e.button);
        if (b < 0) break;
        // Tests the flag, not the platform, so a press that began as a touch also ends as one if
        // the platform changes in between.
        if (b == 0 && s.mouseTouch) {
            s.mouseTouch = false;
            applyTouchEnd(0, e.pos, false);
        } else {
            pointerRelease(b, e.pos);
        }
        break;
    }
    case EvKind::MouseMove:
        if (s.mouseTouch) applyTouchMove(0, e.pos);
        s.mouse = e.pos;
        break;
    case EvKind::Wheel: s.wheel += e.pos; break;
    case EvKind::KeyDown: {
        const auto k = static_cast<std::size_t>(e.key);
        if (e.key == Key::None || k >= kKeys) break;
        // A repeated down for a key already held does not report a new press.
        if (!s.keys[k]) s.keysDown[k] = true;
        s.keys[k] = true;
        break;
    }
    case EvKind::KeyUp: {
        const auto k = static_cast<std::size_t>(e.key);
        if (e.key == Key::None || k >= kKeys) break;
        if (s.keys[k]) s.keysUp[k] = true;
        s.keys[k] = false;
        break;
    }
    }
}

// The range test must come before the bit is read, as bitset indexing does not check bounds.
bool keyBit(const std::bitset<kKeys>& bits, Key key) {
    const auto k = static_cast<std::size_t>(key);
    return key != Key::None && k < kKeys && bits[k];
}

} // namespace

// With a screen height of 1000, a y of 200 from the top becomes 800 from the bottom. The feeders
// call this while queueing, so the height at that moment counts.
glm::vec2 Input::toScreen(glm::vec2 topLeft) {
    return glm::vec2(topLeft.x, static_cast<float>(Screen::height()) - topLeft.y);
}

int Input::touchCount() { return static_cast<int>(st().touches.size()); }
Touch Input::getTouch(int index) {
    auto& t = st().touches;
    // The default Touch has finger 0 and phase Began, so it looks like a real one; check the index
    // against touchCount first.
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<std::size_t>(index)];
}
// This refers to the live list, whose contents change at the next beginFrame.
const std::vector<Touch>& Input::touches() { return st().touches; }

bool Input::getMouseButton(int b) { return b >= 0 && b < 3 && st().held[b]; }
bool Input::getMouseButtonDown(int b) { return b >= 0 && b < 3 && st().down[b]; }
bool Input::getMouseButtonUp(int b) { return b >= 0 && b < 3 && st().up[b]; }
glm::vec2 Input::mousePosition() { return st().mouse; }
glm::vec2 Input::mouseScrollDelta() { return st().wheel; }

bool Input::getKey(Key key) { return keyBit(st().keys, key); }
bool Input::getKeyDown(Key key) { return keyBit(st().keysDown, key); }
bool Input::getKeyUp(Key key) { return keyBit(st().keysUp, key); }
bool Input::getKey(const std::string& name) { return getKey(keyFromName(name)); }
bool Input::getKeyDown(const std::string& name) { return getKeyDown(keyFromName(name)); }
bool Input::getKeyUp(const std::string& name) { return getKeyUp(keyFromName(name)); }
bool Input::anyKey() { return st().keys.any() || st().held[0] || st().held[1] || st().held[2]; }
bool Input::anyKeyDown() { return st().keysDown.any() || st().down[0] || st().down[1] || st().down[2]; }

float Input::getAxis(const std::string& name) {
    auto& s = st();
    // Two keys for one direction still give 1, and opposite directions held together give 0.
    auto axis = [](Key plusA, Key plusB, Key minusA, Key minusB) {
        return static_cast<float>((getKey(plusA) || getKey(plusB)) ? 1 : 0) -
               static_cast<float>((getKey(minusA) || getKey(minusB)) ? 1 : 0);
    };
    if (name == "Horizontal") return axis(Key::D, Key::Right, Key::A, Key::Left);
    if (name == "Vertical") return axis(Key::W, Key::Up, Key::S, Key::Down);
    // Moving 30 pixels right in a frame gives 3.0.
    if (name == "Mouse X") return (s.mouse.x - s.previousMouse.x) * 0.1f;
    if (name == "Mouse Y") return (s.mouse.y - s.previousMouse.y) * 0.1f;
    if (name == "Mouse ScrollWheel") return s.wheel.y;
    return 0;
}

Platform Input::platform() { return st().platform; }
void Input::setPlatform(Platform platform) { st().platform = platform; }

void Input::touchDown(int id, glm::vec2 p) { st().queue.push_back({EvKind::TouchDown, id, toScreen(p)}); }
void Input::touchMove(int id, glm::vec2 p) { st().queue.push_back({EvKind::TouchMove, id, toScreen(p)}); }
void Input::touchUp(int id, glm::vec2 p) { st().queue.push_back({EvKind::TouchUp, id, toScreen(p)}); }
void Input::touchCancel(int id) { st().queue.push_back({EvKind::TouchCancel, id}); }
void Input::mouseDown(MouseButton b, glm::vec2 p) { st().queue.push_back({EvKind::MouseDown, 0, toScreen(p), b}); }
void Input::mouseUp(MouseButton b, glm::vec2 p) { st().queue.push_back({EvKind::MouseUp, 0, toScreen(p), b}); }
void Input::mouseMove(glm::vec2 p) { st().queue.push_back({EvKind::MouseMove, 0, toScreen(p)}); }
void Input::mouseWheel(glm::vec2 steps) { st().queue.push_back({EvKind::Wheel, 0, steps}); }
void Input::keyDown(Key key) { st().queue.push_back({EvKind::KeyDown, 0, {}, MouseButton::Left, key}); }
void Input::keyUp(Key key) { st().queue.push_back({EvKind::KeyUp, 0, {}, MouseButton::Left, key}); }

// Queues cancels and releases instead of clearing the state, so the game sees them as normal ups
// in the next frame.
void Input::releaseAll() {
    auto& s = st();
    for (const Touch& t : s.touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled)
            s.queue.push_back({EvKind::TouchCancel, t.fingerId});
    // Button 0 is skipped while a finger drives it, since that finger's cancel releases it.
    // s.mouse is already in bottom-left pixels and must not be flipped again.
    for (int b = 0; b < 3; ++b)
        if (s.held[b] && !(b == 0 && s.pointerTouch >= 0))
            s.queue.push_back({EvKind::MouseUp, 0, s.mouse, static_cast<MouseButton>(b)});
    // From here on mouse moves no longer drag touch 0.
    s.mouseTouch = false;
    for (std::size_t k = 0; k < kKeys; ++k)
        if (s.keys[k]) s.queue.push_back({EvKind::KeyUp, 0, {}, MouseButton::Left, static_cast<Key>(k)});
}

void Input::beginFrame() {
    auto& s = st();
    // Touches that ended last frame go; the others are stationary until an event moves them.
    for (std::size_t i = s.touches.size(); i-- > 0;) {
        // Walking from the back lets entries be erased without skipping the one that follows.
        if (s.touches[i].phase == TouchPhase::Ended || s.touches[i].phase == TouchPhase::Cancelled) {
            s.touches.erase(s.touches.begin() + static_cast<std::ptrdiff_t>(i));
            s.touchChanged.erase(s.touchChanged.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            s.touches[i].phase = TouchPhase::Stationary;
            s.touches[i].deltaPosition = glm::vec2(0.0f);
        }
    }
    // The one-frame flags must be cleared before the events are applied, or this frame's presses
    // and releases would be wiped.
    for (int b = 0; b < 3; ++b) s.down[b] = s.up[b] = false;
    s.keysDown.reset();
    s.keysUp.reset();
    s.wheel = glm::vec2(0.0f);
    // Saved before the events move the pointer, so the mouse axes measure this frame's motion.
    s.previousMouse = s.mouse;
    std::vector<Ev> events;
    // The swap leaves the queue empty for events of the next frame.
    events.swap(s.queue);
    for (const Ev& e : events) apply(e);
}

void Input::reset() {
    // The platform is copied out first because the fresh State would return it to Phone. Events
    // still queued are discarded with the rest.
    const Platform p = st().platform;
    st() = State{};
    st().platform = p;
}

} // namespace engine
