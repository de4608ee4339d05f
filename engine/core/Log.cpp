/*
 * Formats log events as single lines and sends them to a coloured stderr logger, an in-memory
 * capture, or both. One LogState, created on first use, holds the threshold, frame number,
 * captured lines and logger that the static methods share. write() is the common path: it builds
 * the line, captures it whatever the threshold, then prints it if its level is high enough.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

struct LogState {
    LogLevel level = LogLevel::Info;
    std::uint64_t frame = 0;
    bool capturing = false;
    std::vector<std::string> captured;
    std::shared_ptr<spdlog::logger> logger;

    spdlog::logger& out() {
        // Created when the first line is printed, so a run that only captures makes no logger.
        if (!logger) {
            logger = spdlog::stderr_color_st("gunrail");
            logger->set_pattern("%^%l%$ %v");
            logger->set_level(spdlog::level::trace);
        }
        return *logger;
    }
};

LogState& state() {
    static LogState s;
    return s;
}

spdlog::level::level_enum toSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warn: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Off: break;
    }
    return spdlog::level::off;
}

} // namespace

std::string Log::oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    static const char* hex = "0123456789abcdef";
    // Reading bytes as unsigned keeps those from 0x80 up, such as UTF-8 sequences, out of the
    // control range; as negative chars they would compare below 0x20.
    for (unsigned char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            // High half first: byte 0x1b gives the digits 1 and b.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else out += static_cast<char>(c);
    }
    return out;
}

void Log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    if (level == LogLevel::Off) return;
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the chained operator+ form.
    std::string line;
    line.reserve(message.size() + 24);
    line += '[';
    line += std::to_string(s.frame);
    line += "] ";
    line += oneLine(message);
    if (s.capturing) s.captured.push_back(line);
    if (level >= s.level) s.out().log(toSpd(level), "{}", line);
}

void Log::setLevel(LogLevel level) { state().level = level; }
LogLevel Log::level() { return state().level; }

// On failure out keeps its old value. Matching is case-sensitive, so "Info" is rejected.
bool Log::parseLevel(std::string_view text, LogLevel& out) {
    static const std::pair<const char*, LogLevel> names[] = {{"debug", LogLevel::Debug},
                                                             {"info", LogLevel::Info},
                                                             {"warn", LogLevel::Warn},
                                                             {"error", LogLevel::Error},
                                                             {"off", LogLevel::Off}};
    for (auto& [name, value] : names)
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

void Log::setFrame(std::uint64_t frame) { state().frame = frame; }

// Starting again drops the lines of an earlier capture; stopCapture() leaves them readable.
void Log::startCapture() {
    state().capturing = true;
    state().captured.clear();
}
void Log::stopCapture() { state().capturing = false; }
const std::vector<std::string>& Log::captured() { return state().captured; }
void Log::clearCaptured() { state().captured.clear(); }

// Counts lines, not occurrences: a line holding the text twice adds one.
std::size_t Log::countCaptured(std::string_view text) {
    std::size_t n = 0;
    for (auto& line : state().captured)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
