/*
 * Turns the command line into checked AppOptions and converts calendar times between text and
 * seconds since 1970. CLI11 fills flags and plain strings directly, while numbers and choices land
 * in RawOptions as text. validate() then converts them and stops at the first problem. Help, parse
 * errors and failed checks all come back as a result with run set to false, an exit code and a
 * message, so nothing here prints or ends the process. The date functions use day counts in the
 * Gregorian calendar and no system time calls, so the local time zone has no effect.
 */
#include "engine/app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string shownArg(std::string_view text) { return "'" + Log::oneLine(text) + "'"; }

// The number must use up the whole text: for "12x" the parse stops at the x, so the end check
// fails. Empty text and a leading plus are refused, and std::from_chars skips no spaces and
// reports a value too large for T as an error. For a double it also accepts "inf" and "nan", which
// the caller has to rule out.
template <class T> bool parseWhole(std::string_view text, T& out) {
    if (text.empty() || text[0] == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Returned inside an optional by the checks below; an empty optional means the value passed.
struct Problem {
    std::string message;
};

// Years are counted from March, which puts the leap day at the end, so January and February belong
// to the year before. An era is 400 years, or 146097 days. For 1970-01-01, y becomes 1969, era 4,
// yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives day 0.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Creating an entry in a directory takes both write and search permission, hence the two bits.
bool writableDirectory(const fs::path& dir) { return ::access(dir.c_str(), W_OK | X_OK) == 0; }

/// Empty when the data directory exists and is writable, or can be created under a writable parent.
std::optional<Problem> checkDataDir(const std::string& dir) {
    // The error_code overloads keep the filesystem queries from throwing; a query that fails
    // counts as "no". Nothing is created here, only judged.
    std::error_code ec;
    fs::path path(dir);
    if (fs::exists(path, ec)) {
        if (!fs::is_directory(path, ec)) return Problem{"--data-dir " + shownArg(dir) + " is not a directory"};
        if (!writableDirectory(path)) return Problem{"--data-dir " + shownArg(dir) + " is not writable"};
        return std::nullopt;
    }
    // Made absolute so that a bare name such as "saves" has a parent to test. The loop climbs to
    // the nearest ancestor that exists: for /a/b/c with only /a present, it is /a that must be a
    // writable directory.
    fs::path parent = fs::absolute(path, ec).parent_path();
    while (!parent.empty() && !fs::exists(parent, ec)) {
        // The root is its own parent, so without this the climb might not end.
        if (parent == parent.parent_path()) break;
        parent = parent.parent_path();
    }
    // The nearest existing ancestor can be a plain file, under which no folder can be made.
    if (!fs::is_directory(parent, ec))
        return Problem{"--data-dir " + shownArg(dir) + " cannot be created: " + shownArg(parent.string()) +
                       " is not a directory"};
    if (!writableDirectory(parent))
        return Problem{"--data-dir " + shownArg(dir) + " cannot be created: " + shownArg(parent.string()) +
                       " is not writable"};
    return std::nullopt;
}

// Directories are ruled out before the open because on Linux opening one for reading can succeed,
// with the failure showing only at the first read.
std::optional<Problem> checkReadableFile(const std::string& option, const std::string& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return Problem{option + " " + shownArg(file) + ": no such file"};
    if (fs::is_directory(file, ec)) return Problem{option + " " + shownArg(file) + " is a directory"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return Problem{option + " " + shownArg(file) + " cannot be read"};
    return std::nullopt;
}

// Held as text so that range checks happen in one place and a message can quote exactly what was
// typed.
struct RawOptions {
    std::string frames, seconds, size, seed, now, ads, platform, logLevel;
};

// Accepted values are written to `o` as the checks go, so after a problem it is partly filled and
// the caller must not run with it.
std::optional<Problem> validate(const RawOptions& raw, const CLI::App& app, AppOptions& o) {
    // Asks whether the option appeared at all, which tells an explicitly empty value from an
    // absent option that keeps its default.
    auto given = [&](const char* name) { return app.count(name) > 0; };
    if (given("--scene") && o.scene.empty()) return Problem{"--scene needs a scene name"};
    if (given("--frames")) {
        std::int64_t n = 0;
        if (!parseWhole(raw.frames, n) || n < 1 || n > CommandLineLimits::maxFrames)
            return Problem{"--frames " + shownArg(raw.frames) + " must be a whole number from 1 to " +
                           std::to_string(CommandLineLimits::maxFrames)};
        o.frames = n;
    }
    if (given("--seconds")) {
        double s = 0;
        // isfinite is needed for NaN: it compares false both with s <= 0 and with s > maxSeconds,
        // so the range tests alone would let it through.
        if (!parseWhole(raw.seconds, s) || !std::isfinite(s) || s <= 0 || s > CommandLineLimits::maxSeconds)
            return Problem{"--seconds " + shownArg(raw.seconds) + " must be a number of seconds above 0, at most " +
                           std::to_string(static_cast<int>(CommandLineLimits::maxSeconds))};
        o.seconds = s;
    }
    if (given("--size")) {
        // Splits at the first x: "1280x720" gives 1280 and 720. In "1x2x3" the second part is
        // "2x3", which parseWhole refuses.
        auto x = raw.size.find('x');
        int w = 0, h = 0;
        if (x == std::string::npos || !parseWhole(std::string_view(raw.size).substr(0, x), w) ||
            !parseWhole(std::string_view(raw.size).substr(x + 1), h) || w < 1 || h < 1 ||
            w > CommandLineLimits::maxScreenSide || h > CommandLineLimits::maxScreenSide)
            return Problem{"--size " + shownArg(raw.size) + " must be WIDTHxHEIGHT in pixels, each from 1 to " +
                           std::to_string(CommandLineLimits::maxScreenSide) + " (like 1280x720)"};
        o.width = w;
        o.height = h;
    }
    if (given("--seed")) {
        std::uint64_t seed = 0;
        // Reading raw.seed[0] is valid because parseWhole has already refused empty text. 2^64
        // fails there as well, being out of range for the type.
        if (!parseWhole(raw.seed, seed) || raw.seed[0] == '-')
            return Problem{"--seed " + shownArg(raw.seed) + " must be a whole number from 0 to 2^64-1"};
        o.seed = seed;
    }
    if (given("--now")) {
        o.now = parseDateTime(raw.now);
        if (!o.now)
            return Problem{"--now " + shownArg(raw.now) +
                           " must be a date and time like 2025-01-31T10:00:00 (years 1970 to 9999)"};
    }
    if (given("--ads")) {
        if (raw.ads == "fill") o.ads = AdFill::Fill;
        else if (raw.ads == "nofill") o.ads = AdFill::NoFill;
        else if (raw.ads == "off") o.ads = AdFill::Off;
        else return Problem{"--ads " + shownArg(raw.ads) + " must be fill, nofill or off"};
    }
    if (given("--platform")) {
        if (raw.platform == "phone") o.platform = Platform::Phone;
        else if (raw.platform == "desktop") o.platform = Platform::Desktop;
        else return Problem{"--platform " + shownArg(raw.platform) + " must be phone or desktop"};
    }
    if (given("--log-level") && !Log::parseLevel(raw.logLevel, o.logLevel))
        return Problem{"--log-level " + shownArg(raw.logLevel) + " must be debug, info, warn, error or off"};
    if (given("--script"))
        if (auto problem = checkReadableFile("--script", o.script)) return problem;
    if (given("--data-dir")) {
        if (o.dataDir.empty()) return Problem{"--data-dir needs a directory"};
        if (auto problem = checkDataDir(o.dataDir)) return problem;
    }
    if (given("--screenshot")) {
        if (o.screenshot.empty()) return Problem{"--screenshot needs a file name"};
        std::error_code ec;
        // Unlike the data directory, this folder must already exist. The absolute path gives a
        // bare "shot.png" the working directory as its parent.
        fs::path parent = fs::absolute(o.screenshot, ec).parent_path();
        if (!fs::is_directory(parent, ec) || !writableDirectory(parent))
            return Problem{"--screenshot " + shownArg(o.screenshot) + ": the folder " + shownArg(parent.string()) +
                           " does not exist or is not writable"};
    }
    return std::nullopt;
}

} // namespace

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    CommandLineResult result;
    AppOptions& o = result.options;
    RawOptions raw;
    CLI::App app{"Gunrail: a rail shooter. Runs in a window, or headless for tests and bots.", "gunrail"};
    app.add_flag("--headless", o.headless, "No window: null render and audio, fixed frame step of 1/60 s");
    app.add_option("--scene", o.scene, "Start scene by name (default: build index 0)");
    auto* frames = app.add_option("--frames", raw.frames, "Run N frames, then quit");
    auto* seconds = app.add_option("--seconds", raw.seconds, "Run S seconds of unscaled time, then quit");
    // Giving both is a parse error in CLI11, so at most one of the two lengths is ever set.
    frames->excludes(seconds);
    app.add_option("--script", o.script, "Automation script to run on the fixed frame step");
    app.add_option("--data-dir", o.dataDir, "Folder for stored settings, logs of ads, analytics, notifications");
    app.add_option("--size", raw.size, "Screen size WIDTHxHEIGHT in pixels (default 1280x720)");
    app.add_option("--seed", raw.seed, "Seed of the random generator");
    app.add_option("--now", raw.now, "Fixed start of calendar time, like 2025-01-31T10:00:00");
    app.add_option("--ads", raw.ads, "Headless ad fill policy: fill, nofill or off (default fill)");
    app.add_option("--platform", raw.platform, "phone or desktop (default phone)");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame at exit");
    app.add_flag("--state-hash", o.stateHash, "Print state-hash: <16 hex digits> at exit");
    app.add_flag("--autoplay", o.autoplay, "Let the built-in bot play");
    app.add_flag("--notifications", o.notifications, "List the scheduled notifications and exit");
    app.add_option("--log-level", raw.logLevel, "debug, info, warn, error or off (default info)");
    try {
        // CLI11 signals help through exceptions derived from ParseError, so the two help handlers
        // must stay ahead of the general one, or asking for help would exit with 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.run = false;
        result.exitCode = 0;
        result.message = app.help();
        return result;
    } catch (const CLI::CallForAllHelp&) {
        result.run = false;
        result.exitCode = 0;
        result.message = app.help("", CLI::AppFormatMode::All);
        return result;
    } catch (const CLI::ParseError& e) {
        result.run = false;
        result.exitCode = 2;
        result.message = Log::oneLine(e.what());
        return result;
    } catch (const std::exception& e) {
        result.run = false;
        result.exitCode = 2;
        result.message = Log::oneLine(e.what());
        return result;
    }
    if (auto problem = validate(raw, app, o)) {
        result.run = false;
        result.exitCode = 2;
        result.message = Log::oneLine(problem->message);
    }
    return result;
}

// CLI11 takes the first entry as the program name, so one is put in front. The pointers refer into
// `args`, which outlives the call.
CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    argv.push_back("gunrail");
    for (auto& a : args) argv.push_back(a.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

std::optional<std::int64_t> parseDateTime(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SS, digits in fixed places.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    // Reads a fixed run of digits and fails on anything else, signs and spaces included. At
    // position 5 of "2025-01-31" the two digits give 0, then 0 * 10 + 1 = 1.
    auto field = [&](std::size_t at, std::size_t length, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int year, month, day, hour, minute, second;
    if (!field(0, 4, year) || !field(5, 2, month) || !field(8, 2, day) || !field(11, 2, hour) ||
        !field(14, 2, minute) || !field(17, 2, second))
        return std::nullopt;
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month range is tested before monthDays is indexed, and short-circuiting keeps the index
    // within 0 to 11. 2024-02-29 passes as 28 + 1, 2100-02-29 does not since 2100 is no leap year,
    // and a leap second of 60 is refused.
    if (year < 1970 || month < 1 || month > 12 || day < 1 ||
        day > monthDays[month - 1] + (month == 2 && leap ? 1 : 0) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // The day count is 64-bit, so the product is too and year 9999 does not overflow.
    // 1970-01-02T00:00:01 gives 86401.
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

// The inverse of parseDateTime, and also takes times before 1970. Division truncates toward zero,
// so the remainder may be negative and borrows a day: -1 becomes day -1 with 86399 seconds left,
// or 1969-12-31T23:59:59.
std::string formatDateTime(std::int64_t secondsSinceEpoch) {
    std::int64_t days = secondsSinceEpoch / 86400;
    std::int64_t rest = secondsSinceEpoch % 86400;
    if (rest < 0) rest += 86400, --days;
    // Civil date from a day count (proleptic Gregorian calendar).
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. For day 0, doe is 135080, yoe 369, doy 306
    // and mp 10, counted from March, which gives day 1 of month 1. January and February then add
    // the year back: 369 + 1600 + 1 = 1970.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02d:%02d:%02d", static_cast<long long>(y), m, d,
                  static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return buffer;
}

// A variable that is set but empty is passed over like a missing one. The last resort is a
// relative name, so it depends on the working directory.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "gunrail").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "gunrail").string();
    return "gunrail-data";
}

} // namespace engine
