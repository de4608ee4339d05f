/*
 * Provides a clock, the opening of addresses in an external program, mail composition and a quit
 * flag, all resting on one process-wide state. The clock is either the system's or a start time
 * plus the seconds fed to advance(), as set by configure(). Mail goes from sendFeedbackEmail()
 * through composeMail() to openUrl(), so it passes the same address check as any link. Started
 * programs are remembered by process id until reapLaunched() collects them. Nothing here locks the
 * state, so callers on several threads must synchronise.
 */
#include "engine/services/Os.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {
namespace {

struct OsState {
    OsOptions options;
    DateTime start = Os::defaultStart();
    // Unscaled seconds advanced since start; double keeps frame steps exact over long runs.
    double elapsed = 0.0;
    std::vector<std::string> opened;
    std::vector<pid_t> launched;
    bool quit = false;
};

OsState& state() {
    // Built on first use, so the clock and the other calls also work before configure().
    static OsState s;
    return s;
}

// The one place the calendar reads the wall clock: windowed runs without a fixed start.
DateTime systemNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // tm counts years from 1900 and months from 0, so 125 and 0 mean January 2025. It can report
    // second 60 for a leap second, which is held at 59 to stay in DateTime's range. The
    // millisecond remainder is negative for times before 1970 and is then moved into 0..999.
    DateTime d{local.tm_year + 1900,
               local.tm_mon + 1,
               local.tm_mday,
               local.tm_hour,
               local.tm_min,
               local.tm_sec > 59 ? 59 : local.tm_sec,
               static_cast<int>(ms < 0 ? ms + 1000 : ms)};
    return d;
}

bool allowedAddressChar(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // URL punctuation the game's addresses need. Left out on purpose: space, quotes, backslash,
    // ; | ` $ < > ( ) * ! { } ^ and control characters, so an address is harmless even if some
    // opener passed it on to a shell.
    return std::strchr("-._~:/?#[]@&=+,%", c) != nullptr && c != '\0';
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Returns an empty string when the address is acceptable, else the reason.
std::string refusal(std::string_view address) {
    if (address.empty()) return "empty address";
    // Longer than any store or mail address the game builds; keeps the opener's argument bounded.
    if (address.size() > 2048) return "address longer than 2048 characters";
    for (std::size_t i = 0; i < address.size(); ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        if (!allowedAddressChar(c)) return str("character ", static_cast<int>(c), " not allowed at ", i);
        // The length test comes first so the two digits are never read past the end: in "a%4" the
        // escape starts at 1, and 1 + 2 reaches the size 3.
        if (c == '%' && (i + 2 >= address.size() || !isHex(address[i + 1]) || !isHex(address[i + 2])))
            return str("bad percent escape at ", i);
    }
    const auto colon = address.find(':');
    if (colon == std::string_view::npos) return "no scheme";
    // Schemes are case-insensitive, so "HTTPS:" is compared as "https".
    const std::string scheme = lower(address.substr(0, colon));
    const std::string_view rest = address.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//" || rest.size() <= 2 || rest[2] == '/') return "no host";
        return {};
    }
    if (scheme == "market" || scheme == "mailto") {
        if (rest.empty()) return "nothing after the scheme";
        return {};
    }
    return str("scheme '", scheme, "' not allowed");
}

} // namespace

void Os::configure(const OsOptions& options) {
    // Collects programs that have already ended, without waiting. The launched list is not cleared
    // with the rest, so those still running can be collected later.
    reapLaunched(false);
    OsState& s = state();
    s.options = options;
    s.start = options.start.value_or(defaultStart());
    s.elapsed = 0.0;
    s.opened.clear();
    s.quit = false;
}

bool Os::usesSystemClock() {
    const OsState& s = state();
    // Either the deterministic option or a fixed start is enough to leave the system clock.
    return !s.options.deterministic && !s.options.start;
}

DateTime Os::now() {
    const OsState& s = state();
    if (usesSystemClock()) return systemNow();
    // Rounding to milliseconds happens on each read of the total, not on each step, so it does not
    // add up. Sixty steps of 1/60 s give 1.000 s, where steps rounded to 17 ms would give 1.020 s.
    return s.start.plusSeconds(s.elapsed);
}

void Os::advance(double unscaledSeconds) {
    // Refusing negative steps keeps the clock from running backwards, and a single NaN would spoil
    // the sum for good.
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0.0) return;
    if (usesSystemClock()) return;
    state().elapsed += unscaledSeconds;
}

bool Os::isSafeAddress(std::string_view address) {
    return refusal(address).empty();
}

bool Os::openUrl(std::string_view address) {
    const std::string why = refusal(address);
    if (!why.empty()) {
        Log::warn(str("openUrl refused \"", Log::oneLine(address.substr(0, 200)), "\": ", why));
        return false;
    }
    OsState& s = state();
    // Recorded before any launch, so opened() also lists an address whose opener could not be
    // started.
    s.opened.emplace_back(address);
    if (!s.options.launch) {
        Log::debug(str("openUrl recorded ", address));
        return true;
    }
    reapLaunched(false);
    // argv needs writable, zero-terminated strings, hence the local copies of the opener's name
    // and the address.
    std::string program = s.options.opener;
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The address is passed as one argument with no shell in between. posix_spawnp returns its
    // error number instead of setting errno, so rc goes to strerror. Success means the opener was
    // started, not that it showed the page.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::warn(str("openUrl could not start ", program, ": ", std::strerror(rc)));
        return false;
    }
    // Without the stored id an ended child would remain as a zombie, since nothing could wait for
    // it.
    s.launched.push_back(pid);
    Log::info(str("openUrl ", address));
    return true;
}

const std::vector<std::string>& Os::opened() {
    return state().opened;
}

std::size_t Os::reapLaunched(bool wait) {
    auto& launched = state().launched;
    std::erase_if(launched, [wait](pid_t pid) {
        int status = 0;
        pid_t r = 0;
        do {
            // With WNOHANG a running child gives 0 and stays in the list; with wait set the call
            // blocks until the child ends. A signal can interrupt it, so EINTR tries again.
            r = waitpid(pid, &status, wait ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        return r != 0; // ended (or no longer our child)
    });
    return launched.size();
}

std::string Os::percentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Works on bytes, so a UTF-8 character becomes one escape per byte: é turns into %C3%A9.
        const auto c = static_cast<unsigned char>(text[i]);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else if (c == '\n' || c == '\r') {
            // Mail bodies need CRLF line breaks; "\r\n", a lone "\r" and a lone "\n" are one break each.
            out += "%0D%0A";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += '%';
            // The high four bits come first: '&' is 0x26 and becomes %26.
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string Os::mailtoAddress(std::string_view to, std::string_view subject, std::string_view body) {
    // The recipient keeps its '@'; every other reserved character is encoded.
    std::string recipient;
    for (char c : to) {
        if (c == '@')
            recipient += '@';
        else
            recipient += percentEncode(std::string_view(&c, 1));
    }
    std::string out = "mailto:" + recipient;
    // The first field present takes '?' and a following one '&': subject "Hi" with body "a b"
    // gives ?subject=Hi&body=a%20b, and a body alone gives ?body=a%20b.
    char sep = '?';
    if (!subject.empty()) {
        out += sep;
        out += "subject=" + percentEncode(subject);
        sep = '&';
    }
    if (!body.empty()) {
        out += sep;
        out += "body=" + percentEncode(body);
    }
    return out;
}

bool Os::composeMail(std::string_view to, std::string_view subject, std::string_view body) {
    // Checked here because "mailto:?subject=..." has text after the scheme and would pass the
    // address check.
    if (to.empty()) {
        Log::warn("composeMail refused: no recipient");
        return false;
    }
    return openUrl(mailtoAddress(to, subject, body));
}

bool Os::sendFeedbackEmail(std::string_view subject, std::string_view packageName, std::string_view version,
                           std::string_view to) {
    // The newlines become %0D%0A in percentEncode(). Escapes count toward the address limit of
    // 2048 characters, so a long subject can make openUrl() refuse the mail.
    return composeMail(to, subject, str("Package: ", packageName, "\nVersion: ", version, "\n"));
}

void Os::quit() {
    // Only raises a flag, which quitRequested() reports until configure() clears it; the process
    // is not ended here.
    state().quit = true;
}
bool Os::quitRequested() {
    return state().quit;
}
Platform Os::platform() {
    return state().options.platform;
}

} // namespace engine
