#pragma once
#include "engine/input/InputTypes.h"
// The gunrail command line, parsed into plain options. Parsing checks every value (ranges, formats, files
// that must exist) so that bad input ends the program with exit code 2 and one line naming the problem.
#include "engine/app/Script.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {


struct AppOptions {
    bool headless = false;
    std::string scene;                  ///< start scene by name; empty = build index 0
    std::optional<std::int64_t> frames; ///< run this many frames, then quit
    std::optional<double> seconds;      ///< or run this long on the unscaled clock, then quit
    std::string script;                 ///< automation script file; empty = none
    std::string dataDir;                ///< empty = defaultDataDir()
    int width = 1280;                   ///< screen size in pixels
    int height = 720;
    std::optional<std::uint64_t> seed;  ///< seed of the engine-wide random generator
    /// Fixed start of calendar time, in seconds since 1970-01-01T00:00:00; empty = the engine's default.
    std::optional<std::int64_t> now;
    AdFill ads = AdFill::Fill;
    Platform platform = Platform::Phone; // the game runs its phone branches unless told otherwise
    std::string screenshot; ///< PNG written at exit; empty = none
    bool stateHash = false;
    bool autoplay = false;
    bool notifications = false; ///< list the scheduled notifications and exit
    LogLevel logLevel = LogLevel::Info;
};

struct CommandLineResult {
    AppOptions options;
    /// False when the program should exit at once with `exitCode` (help, or bad input).
    bool run = true;
    int exitCode = 0;
    /// The help text for --help, or the one-line problem for bad input.
    std::string message;
};

struct CommandLineLimits {
    static constexpr int maxScreenSide = 16384; ///< pixels
    static constexpr std::int64_t maxFrames = ScriptLimits::maxFrames;
    static constexpr double maxSeconds = ScriptLimits::maxSeconds;
};

/// argv[0] is the program name. Never throws.
CommandLineResult parseCommandLine(int argc, const char* const* argv);
/// The same, with the program name left out of `args`.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

/// "YYYY-MM-DDTHH:MM:SS" (years 1970 to 9999, real calendar dates) to seconds since 1970-01-01T00:00:00.
std::optional<std::int64_t> parseDateTime(std::string_view text);
/// The inverse of parseDateTime.
std::string formatDateTime(std::int64_t secondsSinceEpoch);

/// $XDG_DATA_HOME/gunrail, else $HOME/.local/share/gunrail, else "gunrail-data" in the working directory.
std::string defaultDataDir();

} // namespace engine
