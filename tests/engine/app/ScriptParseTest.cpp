/*
 * Pins down the script language: which lines are accepted, what they turn into, and the exact
 * message for lines that are not. Most tests push one line through `parseOne` or `parseScript` and
 * compare either the typed action or its canonical text from `toText`. Those two work as a pair,
 * since canonical text must read back as an equal action. The later tests look at whole scripts:
 * line numbers, carrying on after a bad line, the limit on errors, the prelude flag that depends
 * on the commands before it, and reading from disk.
 */
#include "engine/app/Script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// Parses a line that is expected to be good. On failure it records the errors and returns an empty
// command instead of indexing an empty list, so the calling test can go on to its own checks.
ScriptCommand parseOne(std::string_view line) {
    ScriptResult result = parseScript("t.script", line);
    EXPECT_TRUE(result.ok()) << line << "\n" << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_EQ(result.script.commands.size(), 1u) << line;
    return result.script.commands.empty() ? ScriptCommand{} : result.script.commands[0];
}

// Every command form, written loosely, and its canonical text. The canonical text keeps the argument
// types visible: floats always carry a '.', integers never do, strings are quoted.
struct CanonicalCase {
    const char* line;
    const char* canonical;
};

// Rows whose two texts differ show a normalisation: 250ms becomes 0.25s, `-2e3` becomes `-2000.0`,
// and a missing comparison after `timescale` becomes `==`. Durations and screen positions print in
// their shortest form, such as `10s` and `640`, so the '.' that marks a float applies to values
// like call arguments.
const CanonicalCase canonicalCases[] = {
    {"wait 10s", "wait 10s"},
    {"wait 250ms", "wait 0.25s"},
    {"wait real 2s", "wait real 2s"},
    {"wait 120 frames", "wait 120 frames"},
    {"wait 0 frames", "wait 0 frames"},
    {"wait until scene \"Main Menu\" within 15s", "wait until scene \"Main Menu\" within 15s"},
    {"wait until not scene \"A\" within real 1.5s", "wait until not scene \"A\" within real 1.5s"},
    {"wait until TrainController.speed >= 3 within 2s", "wait until TrainController.speed >= 3 within 2s"},
    {"wait until no ad interstitial 2 within 1s", "wait until no ad interstitial 2 within 1s"},
    {"load \"Level_1\"", "load \"Level_1\""},
    {"restart", "restart"},
    {"tap 640 360", "tap 640 360"},
    {"tap 10.5 -3", "tap 10.5 -3"},
    {"tap \"HUD/Fire\"", "tap \"HUD/Fire\""},
    {"tap \"Enemy\" via \"Cameras/Main\"", "tap \"Enemy\" via \"Cameras/Main\""},
    {"hold \"HUD/Fire\" 2s", "hold \"HUD/Fire\" 2s"},
    {"hold 1 2 0.5s", "hold 1 2 0.5s"},
    {"drag 100 200 to 300 200 in 0.5s", "drag 100 200 to 300 200 in 0.5s"},
    {"drag \"Stick\" by 40 0 in 0.3s", "drag \"Stick\" by 40 0 in 0.3s"},
    {"drag \"Stick\" via \"Ui\" to 1 1 in 0s", "drag \"Stick\" via \"Ui\" to 1 1 in 0s"},
    {"touch down 0 1 2", "touch down 0 1 2"},
    {"touch cancel 31 1 2", "touch cancel 31 1 2"},
    {"mouse move 5 6", "mouse move 5 6"},
    {"mouse down right 5 6", "mouse down right 5 6"},
    {"mouse up middle 5 6", "mouse up middle 5 6"},
    {"key tap Escape", "key tap Escape"},
    {"key down \"Left Shift\"", "key down \"Left Shift\""},
    {"call LevelSelectionScript.levelSelect 2", "call LevelSelectionScript.levelSelect 2"},
    {"call \"HUD:HudCameraScript\".updateHealthBar 40 200", "call \"HUD:HudCameraScript\".updateHealthBar 40 200"},
    {"call A.b 1.0 \"x\" true -2e3", "call A.b 1.0 \"x\" true -2000.0"},
    {"call \"HUD\".show", "call \"HUD\".show"},
    {"set GameConstants.levelNo 8", "set GameConstants.levelNo 8"},
    {"set \"Cam\".position 1 2.5 3", "set \"Cam\".position 1 2.5 3"},
    {"get TrainController.nodeIndex", "get TrainController.nodeIndex"},
    {"settings set \"Level\" 3", "settings set \"Level\" 3"},
    {"settings set \"Volume\" 0.5", "settings set \"Volume\" 0.5"},
    {"settings set \"Name\" \"Ann\"", "settings set \"Name\" \"Ann\""},
    {"settings delete \"Level\"", "settings delete \"Level\""},
    {"settings clear", "settings clear"},
    {"ads nofill", "ads nofill"},
    {"pause on", "pause on"},
    {"focus off", "focus off"},
    {"expect scene \"Game Over\"", "expect scene \"Game Over\""},
    {"expect not scene \"Level_1\"", "expect not scene \"Level_1\""},
    {"expect setting \"UnlockedLevel\" == 2", "expect setting \"UnlockedLevel\" == 2"},
    {"expect setting \"Time\" absent", "expect setting \"Time\" absent"},
    {"expect timescale 0.2", "expect timescale == 0.2"},
    {"expect timescale < 1 ~ 0.01", "expect timescale < 1.0 ~ 0.01"},
    {"expect EnemyCounter.EH[7].CurrentEnemy >= 3", "expect EnemyCounter.EH[7].CurrentEnemy >= 3"},
    {"expect \"HUD/Fire\".active == true", "expect \"HUD/Fire\".active == true"},
    {"expect \"P:T\".v == 1 2 3 ~ 0.5", "expect \"P:T\".v == 1 2 3 ~ 0.5"},
    {"expect \"A:B:C\".name != \"x\"", "expect \"A:B:C\".name != \"x\""},
    {"expect ad interstitial 2", "expect ad interstitial 2"},
    {"expect no ad banner_show", "expect no ad banner_show"},
    {"expect sound \"Sounds/garbageSound\"", "expect sound \"Sounds/garbageSound\""},
    {"expect notification \"Level Reward\"", "expect notification \"Level Reward\""},
    {"expect analytics \"MainMenu_Enabled\"", "expect analytics \"MainMenu_Enabled\""},
    {"expect opened \"https://example.org/x?a=1\"", "expect opened \"https://example.org/x?a=1\""},
    {"expect log contains \"text\"", "expect log contains \"text\""},
    {"screenshot \"out.png\"", "screenshot \"out.png\""},
    {"quit", "quit"},
    {"  \twait   1s   # trailing comment", "wait 1s"},
};

TEST(ScriptParseTest, EveryCommandFormGivesItsCanonicalText) {
    for (const auto& c : canonicalCases) {
        ScriptCommand command = parseOne(c.line);
        EXPECT_EQ(toText(command.action), c.canonical) << c.line;
        // The canonical text reads back as the very same command.
        ScriptCommand again = parseOne(c.canonical);
        EXPECT_EQ(toText(again.action), c.canonical);
        // Comparing the actions catches a difference that the text does not show, such as a field
        // that `toText` leaves out.
        EXPECT_TRUE(again.action == command.action) << c.canonical;
    }
}

TEST(ScriptParseTest, ArgumentsKeepTheirTypes) {
    // `std::get` throws if the action holds another kind of command, so a wrong kind fails the
    // test here before any field is read.
    auto call = std::get<script::Call>(parseOne("call \"HUD:HudCameraScript\".f 40 2.0 \"40\" false").action);
    EXPECT_EQ(call.target.path, "HUD");
    EXPECT_EQ(call.target.type, "HudCameraScript");
    EXPECT_EQ(call.method, "f");
    ASSERT_EQ(call.args.size(), 4u);
    // The variant compares the held type as well as the value, so the integer 40 and the string
    // "40" are different arguments, and 2.0 must arrive as a double although it is whole.
    EXPECT_EQ(call.args[0], ScriptValue(std::int64_t{40}));
    EXPECT_EQ(call.args[1], ScriptValue(2.0));
    EXPECT_EQ(call.args[2], ScriptValue(std::string("40")));
    EXPECT_EQ(call.args[3], ScriptValue(false));

    auto expect = std::get<script::Expect>(parseOne("expect EnemyCounter.EH[7].CurrentEnemy >= 3 ~ 0.5").action);
    const ScriptCondition& c = expect.condition;
    EXPECT_EQ(c.kind, ScriptCondition::Kind::Member);
    EXPECT_EQ(c.member.target, (ScriptTarget{"", "EnemyCounter"}));
    // A member path is a flat list in which a step is either a name with index -1 or an index with
    // an empty name. `EH[7].CurrentEnemy` therefore gives three steps, not two.
    std::vector<MemberStep> steps = {{"EH", -1}, {"", 7}, {"CurrentEnemy", -1}};
    EXPECT_EQ(c.member.steps, steps);
    EXPECT_EQ(c.op, CompareOp::Ge);
    EXPECT_EQ(c.tolerance, 0.5);

    // A colon followed by something that is not a type name belongs to the path.
    auto get = std::get<script::Get>(parseOne("get \"Menu/Time: 10\".text").action);
    // The text after the colon is " 10", which is no type name, so the whole string stays the path
    // and the type is empty. In "HUD:HudCameraScript" above, the same colon splits path from type.
    EXPECT_EQ(get.member.target, (ScriptTarget{"Menu/Time: 10", ""}));

    auto drag = std::get<script::Drag>(parseOne("drag 1 2 to 3 4 in 250ms").action);
    EXPECT_EQ(drag.from.point, (ScreenPoint{1, 2}));
    // `to` gives an absolute end point, while `by` would give an offset from the start. Both use
    // the same field, so this flag decides how `to` is read.
    EXPECT_FALSE(drag.relative);
    EXPECT_EQ(drag.to, (ScreenPoint{3, 4}));
    EXPECT_DOUBLE_EQ(drag.seconds, 0.25);
}

// Each malformed line is reported with its own line number and a message naming the problem.
struct MalformedCase {
    // A `std::string` rather than a `const char*`, because one row contains a NUL byte in the
    // middle, where a C string would end.
    std::string line;
    std::string message;
};

// Messages are compared in full, so changing the wording of one in the parser means changing its
// row here too.
TEST(ScriptParseTest, MalformedLinesGiveFileLineAndMessage) {
    // Limits are probed one step beyond: 86401 seconds, 10000001 frames, touch id 32 and a line of
    // 4097 bytes. `nans` and `infs` are there because general number readers accept "nan" and
    // "inf" before the unit `s`. `1e999s` is well formed but overflows, so it is reported as out
    // of range and not as a syntax error. In the UTF-8 rows the bad byte follows `load "`, which
    // is six characters, hence column 7; `\xc0\xaf` is an overlong encoding and is refused at its
    // first byte.
    const MalformedCase cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"\"wait\" 1s", "expected a command, got '\"wait\"'"},
        {"wait", "expected a wait like 2s or 250ms, got end of line"},
        {"wait 10", "expected a wait like 2s or 250ms, got '10'"},
        {"wait -1s", "a wait '-1s' must not be negative"},
        {"wait nans", "expected a wait like 2s or 250ms, got 'nans'"},
        {"wait infs", "expected a wait like 2s or 250ms, got 'infs'"},
        {"wait 1e999s", "a wait '1e999s' is out of range"},
        {"wait 86401s", "a wait '86401s' is longer than the limit of 86400s"},
        {"wait 10000001 frames", "a frame count '10000001' is out of range (0 to 10000000)"},
        {"wait -1 frames", "a frame count '-1' is out of range (0 to 10000000)"},
        {"wait 1.5 frames", "expected a frame count (a whole number), got '1.5'"},
        {"wait until scene \"A\"", "'wait until <condition>' expects 'within', got end of line"},
        {"wait until scene \"A\" within", "expected a time limit like 2s or 250ms, got end of line"},
        {"wait 1s 2s", "unexpected '2s' after the command"},
        {"load Level_1", "expected a scene name as a quoted string, got 'Level_1'"},
        {"load \"\"", "a scene name must not be empty"},
        {"load \"Level_1", "unterminated string"},
        {"load \"a\\q\"", "unknown escape '\\q' (known: \\\" \\\\ \\n \\r \\t \\xHH \\u{H})"},
        {"load \"a\\x00\"", "\\x escapes cover \\x01 to \\x7f (use \\u{...} beyond)"},
        {"load \"a\\u{d800}\"", "\\u{...} is not a valid code point"},
        {"load \"a\"\"b\"", "a string directly follows another token; separate them with a space"},
        {"load \"a\".x", "unexpected '.x' after the string"},
        {"tap 640", "expected the position y (a number), got end of line"},
        {"tap 2000000 1", "the position x '2000000' is out of range (at most 1000000 pixels from the origin)"},
        {"tap \"A\" via", "expected a camera path as a quoted string, got end of line"},
        {"drag 1 2 3 4 in 1s", "'drag' expects to|by, got '3'"},
        {"drag 1 2 to 3 4", "'drag' expects 'in', got end of line"},
        {"touch press 0 1 2", "'touch' expects down|move|up|cancel, got 'press'"},
        {"touch down 32 1 2", "a touch id '32' is out of range (0 to 31)"},
        {"mouse down 1 2", "'mouse down/up' expects left|right|middle, got '1'"},
        {"key hit A", "'key' expects down|up|tap, got 'hit'"},
        {"key tap", "expected a key name, got end of line"},
        {"call Foo", "expected a method (Type.method, \"Path\".method or \"Path:Type\".method) with a .member "
                     "after 'Foo'"},
        {"call Foo.a.b", "call expects one method name after the target, got 'Foo.a.b'"},
        {"call Foo.f 1 2 3 4 5", "a method takes at most 4 arguments"},
        {"call Foo.f nope", "expected a value (a number, true, false or a quoted string), got 'nope'"},
        {"call Foo.f 99999999999999999999", "number '99999999999999999999' is out of range"},
        {"set Foo.x", "'set' expects a value after the member"},
        {"get Foo.[1]", "expected a member name after '.' in '.[1]'"},
        {"get Foo.a[x]", "expected [index] with a whole number in '.a[x]'"},
        {"get Foo.a[99999999999]", "index in '.a[99999999999]' is out of range"},
        {"get 3D.x", "expected a member (Type.member, \"Path\".member or \"Path:Type\".member), got '3D.x'"},
        {"get \"\".x", "empty object path in '\"\".x'"},
        {"settings set \"Level\" true", "stored settings hold numbers and strings, not true/false"},
        {"settings set \"Level\" 3000000000", "setting value 3000000000 does not fit a stored int (32 bits)"},
        {"settings set \"Level\" 1e300", "setting value 1e+300 does not fit a stored float"},
        {"settings reset", "'settings' expects set|delete|clear, got 'reset'"},
        {"ads maybe", "'ads' expects fill|nofill|off, got 'maybe'"},
        {"pause yes", "'pause' expects on|off, got 'yes'"},
        {"expect", "expected a condition, got end of line"},
        {"expect scenes \"A\"", "a condition expects scene|timescale|setting|log|ad|sound|notification|analytics|"
                                "opened, got 'scenes'"},
        {"expect not not scene \"A\"", "one 'not' is enough"},
        {"expect no scene \"A\"", "'no' expects 'ad', got 'scene'"},
        {"expect Foo.x 3", "expected a comparison (== != < <= > >=), got '3'"},
        {"expect Foo.x ==", "expected a value to compare with, got end of line"},
        {"expect Foo.x < \"a\"", "only numbers can be ordered with < <= > >="},
        {"expect Foo.x == \"a\" ~ 1", "a tolerance applies to numbers only"},
        {"expect Foo.x == 1 ~ -1", "a tolerance must not be negative"},
        {"expect timescale -1", "a time scale must not be negative"},
        {"expect setting \"A\" == 1 2", "too many values to compare (at most 1)"},
        {"expect ad Interstitial", "expected an ad kind like interstitial or banner_show, got 'Interstitial'"},
        {"expect ad interstitial -2", "an ad placement '-2' is out of range (0 to 2147483647)"},
        {"expect log \"x\"", "'log' expects 'contains', got '\"x\"'"},
        {"wait 1s\x01", "control character \\x01"},
        {"load \"a\tb\"", "control character \\x09 inside a string (write an escape)"},
        {"wait\r 1s", "a carriage return not ending the line"},
        {std::string("wait\0 1s", 8), "a NUL byte"},
        {"load \"\xff\"", "invalid UTF-8 (byte 0xff at column 7)"},
        {"load \"\xc0\xaf\"", "invalid UTF-8 (byte 0xc0 at column 7)"},
        {std::string(4097, ' '), "line longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        // One good line first, so the line number shows it is really the malformed one that is named.
        ScriptResult result = parseScript("bad.script", "quit\n" + c.line + "\n");
        // Exactly one error is expected even where a line has more than one problem. The assertion
        // also protects the indexing below.
        ASSERT_EQ(result.errors.size(), 1u) << c.line;
        EXPECT_EQ(result.errors[0], "bad.script:2: " + c.message) << c.line;
    }
}

TEST(ScriptParseTest, EscapesAndUtf8InStrings) {
    // The raw literal hands the backslashes to the script parser untouched, so it is the parser
    // that decodes the escapes, not the C++ compiler. The last character is written directly as
    // UTF-8.
    auto load = std::get<script::Load>(
        parseOne(R"(load "q\"b\\s\n\r\t\x41\u{e9}\u{1F600} é")").action);
    EXPECT_EQ(load.scene, "q\"b\\s\n\r\tA\xc3\xa9\xf0\x9f\x98\x80 \xc3\xa9");
    // Writing it back escapes the control characters, so the command stays on one line.
    EXPECT_EQ(toText(script::Load{load.scene}), "load \"q\\\"b\\\\s\\n\\r\\tA\xc3\xa9\xf0\x9f\x98\x80 \xc3\xa9\"");
    // A '#' inside a string is text, not a comment.
    EXPECT_EQ(std::get<script::Load>(parseOne("load \"a # b\" # c").action).scene, "a # b");
}

TEST(ScriptParseTest, LineEndingsBomCommentsAndLineNumbers) {
    // Mixes both line endings and starts with a UTF-8 byte order mark, which has to be skipped or
    // the first `#` would not begin the line.
    const std::string text = "\xEF\xBB\xBF# setup\r\n"
                             "settings set \"Level\" 3\r\n"
                             "\r\n"
                             "   # indented comment\n"
                             "wait 2s\r\n"
                             "expect scene \"Main Menu\""; // no final line ending
    ScriptResult result = parseScript("x.script", text);
    ASSERT_TRUE(result.ok()) << result.errors[0];
    ASSERT_EQ(result.script.commands.size(), 3u);
    EXPECT_EQ(result.script.commands[0].line, 2);
    EXPECT_EQ(result.script.commands[1].line, 5);
    EXPECT_EQ(result.script.commands[2].line, 6);
    EXPECT_EQ(std::get<script::Expect>(result.script.commands[2].action).condition.text, "Main Menu");

    // An empty script is valid and simply has nothing to do, and so is one with nothing but
    // comments.
    EXPECT_TRUE(parseScript("e.script", "").script.commands.empty());
    ScriptResult onlyComments = parseScript("c.script", "# one\n\n  # two\r\n");
    EXPECT_TRUE(onlyComments.ok());
    EXPECT_TRUE(onlyComments.script.commands.empty());
}

TEST(ScriptParseTest, EveryBadLineIsReportedAndTheRestStillParses) {
    ScriptResult result = parseScript("m.script", "wait 1s\njump\nwait -1s\nquit\n");
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_EQ(result.errors[0], "m.script:2: unknown command 'jump'");
    EXPECT_EQ(result.errors[1], "m.script:3: a wait '-1s' must not be negative");
    EXPECT_EQ(result.script.commands.size(), 2u);

    // A file full of garbage gives a bounded number of lines.
    std::string garbage;
    for (int i = 0; i < 500; ++i) garbage += "nonsense\n";
    ScriptResult many = parseScript("g.script", garbage);
    // 500 bad lines yield at most `maxErrors` ordinary messages and one closing line. That line
    // speaks for the whole file, so it has no line number.
    ASSERT_EQ(many.errors.size(), ScriptLimits::maxErrors + 1);
    EXPECT_EQ(many.errors.back(), "g.script: too many errors, stopped reporting");
}

TEST(ScriptParseTest, MessagesEscapeControlCharactersInTheFileNameAndTokens) {
    // The bytes e2 80 a8 are U+2028, a line separator. They are valid UTF-8, so the token gets as
    // far as the command lookup and ends up in its message, next to a file name with a real line
    // break.
    ScriptResult result = parseScript("odd\nname", "jump\xe2\x80\xa8\n");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].find('\n'), std::string::npos);
    // `rfind` with start position 0 can match just at the beginning, which makes this a prefix
    // test. The line break in the name shows up as a backslash and an `n`.
    EXPECT_EQ(result.errors[0].rfind("odd\\nname:1: unknown command", 0), 0u) << result.errors[0];
}

TEST(ScriptParseTest, PreludeIsEverythingBeforeTheFirstCommandThatAdvancesTime) {
    // The same `settings set` stands before and after the wait, so its flag must come from its
    // place in the script and not from the kind of command.
    ScriptResult result = parseScript("p.script", "settings set \"Level\" 3\n"
                                                  "set GameConstants.levelNo 8\n"
                                                  "ads nofill\n"
                                                  "wait 1 frames\n"
                                                  "settings set \"Level\" 4\n"
                                                  "restart\n"
                                                  "settings clear\n"
                                                  "tap 1 1\n"
                                                  "expect scene \"A\"\n");
    ASSERT_TRUE(result.ok());
    std::vector<bool> prelude;
    for (auto& c : result.script.commands) prelude.push_back(c.prelude);
    // After a restart the fresh process state gets a prelude of its own.
    EXPECT_EQ(prelude, (std::vector<bool>{true, true, true, false, false, false, true, false, false}));

    struct Case {
        const char* line;
        bool advances;
    };
    // The kind of command decides, not the amount: `wait 0s` and `wait 0 frames` count as
    // advancing although they ask for no time. Input and `load` advance too, while reading,
    // calling, `pause` and `screenshot` do not, so these can stand in a prelude without ending it.
    const Case cases[] = {{"wait 0s", true},        {"wait 0 frames", true}, {"load \"A\"", true},
                          {"tap 1 1", true},        {"key tap A", true},     {"touch up 0 1 1", true},
                          {"mouse move 1 1", true}, {"get A.b", false},      {"call A.b", false},
                          {"pause on", false},      {"screenshot \"a\"", false}, {"quit", false}};
    for (auto& c : cases) EXPECT_EQ(advancesTime(parseOne(c.line).action), c.advances) << c.line;
}

TEST(ScriptParseTest, LoadScriptReadsFilesAndNamesUnreadableOnes) {
    auto dir = std::filesystem::temp_directory_path() / ("gunrail-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "a.script";
    // Binary mode keeps `\r\n` as written on platforms that would translate line endings. The
    // temporary stream closes with the statement, so the loader finds the complete file.
    std::ofstream(file, std::ios::binary) << "wait 1s\r\njump\r\n";
    ScriptResult result = loadScript(file.string());
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], file.string() + ":2: unknown command 'jump'");

    // A file that cannot be read is reported through the same error list as a syntax error, with
    // the system's reason and without a line number, as there is no line to name.
    ScriptResult missing = loadScript((dir / "none.script").string());
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0], (dir / "none.script").string() + ": cannot read the script: No such file or directory");

    // On some systems a directory can be opened like a file and fails just when it is read, so it
    // has its own message.
    ScriptResult directory = loadScript(dir.string());
    ASSERT_EQ(directory.errors.size(), 1u);
    EXPECT_EQ(directory.errors[0], dir.string() + ": cannot read the script: it is a directory");
    std::filesystem::remove_all(dir);
}

} // namespace
