#pragma once
// Automation scripts: a line-based language that drives the app on the fixed frame step (scenario tests,
// bug reports, bots). This header holds the parsed form only: plain data that a runner walks command by
// command. Parsing never throws; every problem becomes one "FILE:LINE: message" line.
//
// One command a line; '#' at the start of a token begins a comment; LF or CRLF; UTF-8 (a leading
// byte-order mark is skipped); lines of at most 4096 bytes. Strings are double-quoted with the escapes
// \" \\ \n \r \t \xHH (01-7f) and \u{H...}. Numbers: integers, or decimals with '.' or an exponent.
// DURATION is `2s`, `0.5s` or `250ms` (finite, 0 to 24 h). POINT is `X Y` in pixels from the top left.
// AIM is POINT or `"Path" [via "CameraPath"]`. TARGET is `Type`, `"Path"` or `"Path:Type"`; MEMBER is
// TARGET followed by `.name` and `[index]` steps (`EnemyCounter.EH[7].CurrentEnemy`).
//
//   wait DURATION | wait real DURATION | wait N frames | wait until CONDITION within [real] DURATION
//   load "Scene" | restart | quit | screenshot "file.png"
//   tap AIM | hold AIM DURATION | drag AIM to POINT in DURATION | drag AIM by DX DY in DURATION
//   touch down|move|up|cancel ID POINT | mouse move POINT | mouse down|up left|right|middle POINT
//   key down|up|tap NAME
//   call TARGET.method [VALUE...] (at most 4) | set MEMBER VALUE... | get MEMBER
//   settings set "Key" VALUE | settings delete "Key" | settings clear
//   ads fill|nofill|off | pause on|off | focus on|off | expect CONDITION
//
// CONDITION, optionally after `not`:
//   scene "Name" | timescale [OP] NUMBER [~ TOL] | setting "Key" OP VALUE [~ TOL] | setting "Key" absent
//   MEMBER OP VALUE... [~ TOL] | log contains "text" | [no] ad KIND [PLACEMENT] | sound "Path"
//   notification "Title" | analytics "Event" | opened "address"
// OP is == != < <= > >= (ordering needs numbers); TOL is the allowed float difference (default 1e-4).
#include "engine/input/InputTypes.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A literal written in a script: true/false, an integer (no '.' or exponent), a float, or a quoted string.
using ScriptValue = std::variant<bool, std::int64_t, double, std::string>;

/// Who a member or method belongs to: `Type`, `"Path"` or `"Path:Type"`.
struct ScriptTarget {
    std::string path; ///< object path in the scene; empty for a bare `Type`
    std::string type; ///< component type; empty for a plain `"Path"`
    bool operator==(const ScriptTarget&) const = default;
};

/// One step after the target: `.name` or `[index]`.
struct MemberStep {
    std::string name;    ///< empty for an index step
    std::int32_t index = -1; ///< >= 0 for an index step
    bool operator==(const MemberStep&) const = default;
};

/// `Target.member[2].field`: the target and at least one step, the first always a name.
struct MemberRef {
    ScriptTarget target;
    std::vector<MemberStep> steps;
    bool operator==(const MemberRef&) const = default;
};

/// A screen position in pixels, origin at the top left (as in screenshots).
struct ScreenPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

/// Where an input command aims: a screen point, or an object path projected through a camera.
struct ScriptAim {
    std::optional<ScreenPoint> point; ///< set for pixel coordinates
    std::string path;                 ///< object path when `point` is empty
    std::string camera;               ///< `via "CameraPath"`; empty = the camera that draws it last
    bool operator==(const ScriptAim&) const = default;
};

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

/// What `expect`, `expect not` and `wait until` test.
struct ScriptCondition {
    enum class Kind {
        Scene,         ///< text = scene name
        TimeScale,     ///< op, values[0], tolerance
        Setting,       ///< text = key; op, values[0], tolerance
        SettingAbsent, ///< text = key
        Member,        ///< member; op, values, tolerance
        LogContains,   ///< text = the searched text
        Ad,            ///< text = ad kind; placement optional
        Sound,         ///< text = clip path
        Notification,  ///< text = notification title
        Analytics,     ///< text = event name
        Opened,        ///< text = the opened address
    };
    Kind kind = Kind::Scene;
    bool negated = false; ///< `expect not ...` and `expect no ad ...`
    std::string text;
    MemberRef member;
    CompareOp op = CompareOp::Eq;
    std::vector<ScriptValue> values;
    /// Allowed float difference; empty means the default of 1e-4.
    std::optional<double> tolerance;
    std::optional<std::int64_t> placement;
    bool operator==(const ScriptCondition&) const = default;
};

enum class TouchAction { Down, Move, Up, Cancel };
enum class KeyAction { Down, Up, Tap };
/// Headless ad fill policy: every request filled, none filled, or no ad provider at all.
enum class AdFill { Fill, NoFill, Off };

namespace script {
// Durations are in seconds, on game time unless `real` is set (unscaled clock).
struct Wait { double seconds = 0; bool real = false; bool operator==(const Wait&) const = default; };
struct WaitFrames { std::int64_t frames = 0; bool operator==(const WaitFrames&) const = default; };
struct WaitUntil {
    ScriptCondition condition;
    double seconds = 0; ///< gives up (as a failed expectation) after this long
    bool real = false;
    bool operator==(const WaitUntil&) const = default;
};
struct Load { std::string scene; bool operator==(const Load&) const = default; };
struct Restart { bool operator==(const Restart&) const = default; };
struct Tap { ScriptAim at; bool operator==(const Tap&) const = default; };
struct Hold { ScriptAim at; double seconds = 0; bool operator==(const Hold&) const = default; };
struct Drag {
    ScriptAim from;
    bool relative = false; ///< `by DX DY` when set, `to X Y` otherwise
    ScreenPoint to;        ///< destination, or the offset when relative
    double seconds = 0;
    bool operator==(const Drag&) const = default;
};
struct Touch {
    TouchAction phase = TouchAction::Down;
    int id = 0;
    ScreenPoint at;
    bool operator==(const Touch&) const = default;
};
struct MouseMove { ScreenPoint at; bool operator==(const MouseMove&) const = default; };
struct MouseButtonEvent {
    bool down = true;
    MouseButton button = MouseButton::Left;
    ScreenPoint at;
    bool operator==(const MouseButtonEvent&) const = default;
};
struct Key { KeyAction action = KeyAction::Tap; std::string name; bool operator==(const Key&) const = default; };
struct Call {
    ScriptTarget target;
    std::string method;
    std::vector<ScriptValue> args;
    bool operator==(const Call&) const = default;
};
struct Set { MemberRef member; std::vector<ScriptValue> values; bool operator==(const Set&) const = default; };
struct Get { MemberRef member; bool operator==(const Get&) const = default; };
struct SettingsSet { std::string key; ScriptValue value; bool operator==(const SettingsSet&) const = default; };
struct SettingsDelete { std::string key; bool operator==(const SettingsDelete&) const = default; };
struct SettingsClear { bool operator==(const SettingsClear&) const = default; };
struct Ads { AdFill mode = AdFill::Fill; bool operator==(const Ads&) const = default; };
struct Pause { bool on = true; bool operator==(const Pause&) const = default; };
struct Focus { bool on = true; bool operator==(const Focus&) const = default; };
struct Expect { ScriptCondition condition; bool operator==(const Expect&) const = default; };
struct Screenshot { std::string file; bool operator==(const Screenshot&) const = default; };
struct Quit { bool operator==(const Quit&) const = default; };
} // namespace script

using ScriptAction =
    std::variant<script::Wait, script::WaitFrames, script::WaitUntil, script::Load, script::Restart,
                 script::Tap, script::Hold, script::Drag, script::Touch, script::MouseMove,
                 script::MouseButtonEvent, script::Key, script::Call, script::Set, script::Get,
                 script::SettingsSet, script::SettingsDelete, script::SettingsClear, script::Ads,
                 script::Pause, script::Focus, script::Expect, script::Screenshot, script::Quit>;

struct ScriptCommand {
    ScriptAction action;
    int line = 0; ///< 1-based line in the script file
    /// Runs before the start scene is created: the command comes before the first one that advances
    /// time, at the start of the script or right after a `restart`.
    bool prelude = false;
};

struct Script {
    std::string file; ///< the name used in messages
    std::vector<ScriptCommand> commands;
};

struct ScriptResult {
    Script script;
    /// One "FILE:LINE: message" per problem (at most ScriptLimits::maxErrors, then one closing line).
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

struct ScriptLimits {
    static constexpr std::size_t maxLineBytes = 4096;
    static constexpr std::size_t maxFileBytes = 16u << 20;
    /// Longest duration a command may name: a day of game time, far beyond any scenario.
    static constexpr double maxSeconds = 24.0 * 3600.0;
    static constexpr std::int64_t maxFrames = 10'000'000;
    /// Pixel coordinates and drag offsets stay within this many pixels of the origin.
    static constexpr double maxCoordinate = 1'000'000.0;
    static constexpr int maxTouchId = 31;
    /// Methods take at most four parameters; members compare or assign at most 16 values (a matrix).
    static constexpr std::size_t maxCallArgs = 4;
    static constexpr std::size_t maxValues = 16;
    static constexpr std::size_t maxErrors = 50;
};

/// Parses a whole script; `fileName` only appears in messages. Accepts LF or CRLF and a leading UTF-8
/// byte-order mark.
ScriptResult parseScript(std::string_view fileName, std::string_view text);
/// Reads and parses a file; an unreadable or oversized file gives one "FILE: ..." error.
ScriptResult loadScript(const std::string& path);

/// True for commands that let frames pass (waits, loads, restart and every input command).
bool advancesTime(const ScriptAction& action);

/// The command written back as canonical script text; parsing it gives the same command. Floats keep a
/// decimal point so their type survives.
std::string toText(const ScriptAction& action);
std::string toText(const ScriptValue& value);
std::string toText(const ScriptTarget& target);
std::string toText(const MemberRef& member);
/// Quotes and escapes a string the way the script reader expects it.
std::string quoteScriptString(std::string_view text);

} // namespace engine
