/*
 * Feeds 20000 generated texts to the script parser and checks properties of the results instead of
 * fixed answers. A generator with a fixed seed yields either raw bytes or sample commands with
 * small edits. `checkResult` then requires that errors are bounded in number and free of control
 * characters, and that parsed commands survive being written out and read back. The totals at the
 * end guard against input that has become nearly all good or all bad.
 */
#include "engine/app/Script.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace engine;

namespace {

// splitmix64: a fixed sequence on every platform and library version.
struct Rng {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n-1. `n` must not be zero, which is why callers add 1 to a text length that may
    // be.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
};

const char* const seeds[] = {
    "wait 10s", "wait real 2s", "wait 120 frames", "wait until scene \"Main Menu\" within 15s",
    "load \"Level_1\"", "restart", "tap 640 360", "tap \"Path\" via \"Cam\"", "hold \"HUD/Fire\" 2s",
    "drag 100 200 to 300 200 in 0.5s", "drag \"Stick\" by 40 0 in 0.3s", "touch down 0 1 2",
    "mouse down left 1 2", "key tap Escape", "call \"HUD:HudCameraScript\".updateHealthBar 40 200",
    "set GameConstants.levelNo 8", "get TrainController.nodeIndex", "settings set \"Level\" 3",
    "settings delete \"Level\"", "settings clear", "ads fill", "pause on", "focus off",
    "expect setting \"Time\" absent", "expect timescale 0.2 ~ 0.01", "expect EnemyCounter.EH[7].CurrentEnemy >= 3",
    "expect \"HUD/Fire\".active == true", "expect no ad banner_show", "expect log contains \"a\\u{e9}\\n\"",
    "expect not scene \"Level_1\"", "screenshot \"out.png\"", "quit", "# comment",
};

// Bytes that matter to the lexer, so mutations often hit a boundary instead of plain letters.
const char interesting[] = {'"', '\\', '#', ' ', '\t', '\r', '\n', '\0', '.', '[', ']', ':', '~', '-', 'e',
                            'x', 'u', '{', '}', '0', '9', 's', '\x7f', '\x01', '\xc3', '\xa9', '\xff', '\xed'};

std::string mutate(Rng& rng, std::string text) {
    // Zero to two edits, so about a third of the lines stay as they were and remain valid.
    int edits = static_cast<int>(rng.below(3));
    for (int i = 0; i < edits; ++i) {
        // The extra 1 lets the position be the very end, where an insert appends. Replacing needs
        // an existing byte, hence the check in that case.
        std::size_t at = text.empty() ? 0 : rng.below(text.size() + 1);
        char c = rng.below(2) ? interesting[rng.below(sizeof interesting)] : static_cast<char>(rng.next());
        switch (rng.below(4)) {
        case 0: text.insert(at, 1, c); break;
        case 1:
            if (at < text.size()) text[at] = c;
            break;
        case 2:
            if (at < text.size()) text.erase(at, 1 + rng.below(3));
            break;
        // Pastes a whole command into the line, which puts valid tokens in the wrong places.
        default: text.insert(at, seeds[rng.below(std::size(seeds))]); break;
        }
    }
    return text;
}

void checkResult(const std::string& text, const ScriptResult& result) {
    for (const auto& error : result.errors) {
        ASSERT_TRUE(error.rfind("f.script:", 0) == 0) << error;
        // The unsigned type matters: as signed chars, UTF-8 bytes above 0x7f would be negative and
        // count as below 0x20.
        for (unsigned char c : error) ASSERT_FALSE(c < 0x20 || c == 0x7f) << error;
    }
    // The one extra entry is the closing line that says reporting has stopped.
    ASSERT_LE(result.errors.size(), ScriptLimits::maxErrors + 1);
    // Whatever parsed writes back as text that parses to the same command.
    for (const auto& command : result.script.commands) {
        std::string canonical = toText(command.action);
        ScriptResult again = parseScript("f.script", canonical);
        ASSERT_TRUE(again.ok()) << canonical << " from " << Log::oneLine(text) << ": " << again.errors[0];
        ASSERT_EQ(again.script.commands.size(), 1u);
        ASSERT_TRUE(again.script.commands[0].action == command.action) << canonical;
    }
}

TEST(ScriptFuzzTest, RandomAndMutatedInputNeverCrashesAndErrorsStayOneLine) {
    Rng rng{20240131};
    std::size_t parsedCommands = 0, errorLines = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // One round in four, 5000 in total, is raw bytes, 0 to 159 of them.
        if (round % 4 == 0) {
            std::size_t length = rng.below(160);
            for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(rng.next());
        } else {
            int lines = 1 + static_cast<int>(rng.below(4));
            for (int i = 0; i < lines; ++i) text += mutate(rng, seeds[rng.below(std::size(seeds))]) + "\n";
        }
        ScriptResult result = parseScript("f.script", text);
        checkResult(text, result);
        parsedCommands += result.script.commands.size();
        errorLines += result.errors.size();
        // A failed ASSERT in `checkResult` leaves just that function, so the loop has to look for
        // the failure itself.
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Both paths are exercised: mutations keep many lines valid and break many others.
    EXPECT_GT(parsedCommands, 5000u);
    EXPECT_GT(errorLines, 5000u);
}

} // namespace
