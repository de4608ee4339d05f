#pragma once
// Keyboard keys and their text names. One case-insensitive table, shared by the window's events,
// the input layer and automation scripts ("space", "escape", "left shift", "a", "f11", "up").
#include <cstdint>
#include <string_view>

namespace engine {

enum class Key : std::uint16_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Backspace, Tab, CapsLock,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Up, Down, Left, Right,
    Insert, Delete, Home, End, PageUp, PageDown,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, BackQuote,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    Count
};

/// Lower-case name of a key ("left shift", "[0]" for keypad 0); "" for Key::None.
std::string_view keyName(Key key);
/// Key for a name, ignoring case and surrounding spaces; Key::None for an unknown name.
Key keyFromName(std::string_view name);

} // namespace engine
