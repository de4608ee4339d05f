/*
 * Maps keys to their lower-case text names and back. Both directions use one table, built on first
 * use: an array indexed by the key's enum value, and a hash map filled from that array, so a name
 * returned by one lookup is accepted by the other.
 */
#include "engine/window/Keys.h"

#include <array>
#include <string>
#include <unordered_map>

namespace engine {

namespace {
constexpr auto kKeyCount = static_cast<std::size_t>(Key::Count);

struct KeyTable {
    std::array<std::string, kKeyCount> names;
    std::unordered_map<std::string, Key> byName;

    KeyTable() {
        auto set = [&](Key k, std::string name) { names[static_cast<std::size_t>(k)] = std::move(name); };
        auto offset = [](Key first, int i) { return static_cast<Key>(static_cast<int>(first) + i); };
        // Relies on the letters being consecutive in the enum: i = 2 gives Key::C the name "c".
        // Reordering them would shift the names without a compile error.
        for (int i = 0; i < 26; ++i) set(offset(Key::A, i), std::string(1, static_cast<char>('a' + i)));
        for (int i = 0; i < 10; ++i) {
            set(offset(Key::Alpha0, i), std::string(1, static_cast<char>('0' + i)));
            set(offset(Key::Keypad0, i), std::string{'[', static_cast<char>('0' + i), ']'});
        }
        for (int i = 1; i <= 12; ++i) {
            std::string name{'f'};
            if (i >= 10) name.push_back('1');
            // The tens digit is already in place for 10 to 12, so i = 10 gives "f10" and i = 9
            // gives "f9".
            name.push_back(static_cast<char>('0' + i % 10));
            set(offset(Key::F1, i - 1), std::move(name));
        }
        const std::pair<Key, const char*> named[] = {
            {Key::Space, "space"}, {Key::Return, "return"}, {Key::Escape, "escape"},
            {Key::Backspace, "backspace"}, {Key::Tab, "tab"}, {Key::CapsLock, "caps lock"},
            {Key::LeftShift, "left shift"}, {Key::RightShift, "right shift"},
            {Key::LeftControl, "left ctrl"}, {Key::RightControl, "right ctrl"},
            {Key::LeftAlt, "left alt"}, {Key::RightAlt, "right alt"},
            {Key::Up, "up"}, {Key::Down, "down"}, {Key::Left, "left"}, {Key::Right, "right"},
            {Key::Insert, "insert"}, {Key::Delete, "delete"}, {Key::Home, "home"}, {Key::End, "end"},
            {Key::PageUp, "page up"}, {Key::PageDown, "page down"},
            {Key::Minus, "-"}, {Key::Equals, "="}, {Key::LeftBracket, "["}, {Key::RightBracket, "]"},
            {Key::Semicolon, ";"}, {Key::Quote, "'"}, {Key::Comma, ","}, {Key::Period, "."},
            {Key::Slash, "/"}, {Key::Backslash, "\\"}, {Key::BackQuote, "`"},
            {Key::KeypadEnter, "enter"}, {Key::KeypadPlus, "[+]"}, {Key::KeypadMinus, "[-]"},
            {Key::KeypadMultiply, "[*]"}, {Key::KeypadDivide, "[/]"}, {Key::KeypadPeriod, "[.]"},
        };
        for (const auto& [k, n] : named) set(k, n);
        // Starts at 1 to leave out Key::None. emplace keeps the first entry, so if two keys shared
        // a name the lower enum value would win.
        for (std::size_t i = 1; i < kKeyCount; ++i) byName.emplace(names[i], static_cast<Key>(i));
    }
};

const KeyTable& table() {
    static const KeyTable t;
    return t;
}
} // namespace

// The view points into the static table, so it stays valid until program exit. Values at or past
// Key::Count give an empty view.
std::string_view keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyCount ? std::string_view(table().names[i]) : std::string_view();
}

Key keyFromName(std::string_view name) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    std::string lower(name);
    // Folds ASCII letters only, independent of locale. " Left Shift " becomes "left shift"; spaces
    // inside the name must match exactly.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const auto& byName = table().byName;
    auto it = byName.find(lower);
    return it == byName.end() ? Key::None : it->second;
}

} // namespace engine
