/*
 * Checks the mapping between keys and their text names in both directions, first over the whole
 * key range and then over chosen spellings.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/window/Keys.h"

using namespace engine;

TEST(KeyNames, EveryKeyRoundTripsThroughItsUniqueName) {
    std::set<std::string> seen;
    // Key::None has an empty name, so the loop has to leave it out.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        const std::string_view name = keyName(k);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(std::string(name)).second) << "duplicate name " << name;
        EXPECT_EQ(keyFromName(name), k) << name;
    }
}

TEST(KeyNames, NamesMatchScriptsIgnoringCaseAndUnknownNamesReadAsNone) {
    // Case and outer spaces are ignored, but inner spaces count: "leftshift" is unknown. "enter"
    // means the keypad key and "return" the main one.
    const std::pair<const char*, Key> cases[] = {
        {"space", Key::Space},        {"Escape", Key::Escape},   {"LEFT SHIFT", Key::LeftShift},
        {"a", Key::A},                {"F", Key::F},             {"f11", Key::F11},
        {"up", Key::Up},              {" x ", Key::X},           {"0", Key::Alpha0},
        {"[0]", Key::Keypad0},        {"enter", Key::KeypadEnter}, {"return", Key::Return},
        {"right ctrl", Key::RightControl}, {"page down", Key::PageDown},
        {"", Key::None},              {"leftshift", Key::None},  {"f13", Key::None},
        {"ä", Key::None},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(keyFromName(name), key) << '"' << name << '"';
    EXPECT_EQ(keyName(Key::None), "");
}
