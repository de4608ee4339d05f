#pragma once
// The engine's debug log: one line per event, prefixed with the frame number. Control characters in a
// message are escaped so that every event stays exactly one line. A capture sink keeps lines for tests.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

class Log {
public:
    static void write(LogLevel level, std::string_view message);
    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warn(std::string_view message) { write(LogLevel::Warn, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }

    /// Lines below this level are dropped (they are still captured when a capture is running).
    static void setLevel(LogLevel level);
    static LogLevel level();
    /// Parses "debug", "info", "warn", "error", "off"; returns false for anything else.
    static bool parseLevel(std::string_view text, LogLevel& out);

    /// The frame number written in front of every line.
    static void setFrame(std::uint64_t frame);

    /// Starts keeping every line (all levels) in memory until stopCapture().
    static void startCapture();
    static void stopCapture();
    static const std::vector<std::string>& captured();
    static void clearCaptured();
    /// Number of captured lines containing `text`.
    static std::size_t countCaptured(std::string_view text);

    /// Escapes control characters so `text` fits on one line.
    static std::string oneLine(std::string_view text);
};

/// Builds a message from anything that can be streamed: str("node ", 3, " of ", name).
template <class... A> std::string str(const A&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

} // namespace engine
