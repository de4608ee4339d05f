#pragma once
#include "engine/input/InputTypes.h"
// Operating-system services the game uses: the local date-time, opening an address in the browser or
// store, composing a feedback mail, and quitting. Process-wide (the game reaches them from anywhere);
// the app configures them once at start with configure(), tests call configure() to start clean.
#include "engine/services/DateTime.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {


struct OsOptions {
    /// Headless and scripted runs: the calendar never reads the system clock.
    bool deterministic = true;
    /// A fixed start for the calendar; it then advances with the unscaled clock.
    std::optional<DateTime> start;
    /// Launch accepted addresses with `opener`; false (headless, tests) only records them.
    bool launch = false;
    /// The desktop opener, found on PATH; it receives the address as its single argument.
    std::string opener = "xdg-open";
    Platform platform = Platform::Phone;
};

class Os {
  public:
    /// The start of a deterministic calendar when no start is given.
    static DateTime defaultStart() { return DateTime{2000, 1, 1, 12, 0, 0, 0}; }

    /// Resets every piece of state (clock, opened list, quit flag) to `options`.
    static void configure(const OsOptions& options = {});

    /// Local date-time now: the system clock, or start + unscaled seconds advanced so far.
    static DateTime now();
    /// Adds the unscaled frame time; ignored while the calendar follows the system clock, and for
    /// negative or non-finite values.
    static void advance(double unscaledSeconds);
    static bool usesSystemClock();

    /// Opens an address. Only http, https, market and mailto are accepted, written with an allow-list of
    /// characters (no spaces, quotes, backslashes, control or shell characters such as ; | ` $ < >).
    /// A refused address is logged and gives false. Accepted ones are recorded in opened() and, when
    /// launching, handed to the opener as one argument without a shell.
    static bool openUrl(std::string_view address);
    /// Whether openUrl would accept `address` (no log line).
    static bool isSafeAddress(std::string_view address);
    /// Accepted addresses in request order.
    static const std::vector<std::string>& opened();

    /// Percent-encodes UTF-8 text for a URL query value: unreserved characters stay, everything else
    /// becomes %XX (upper-case hex). Line breaks become %0D%0A as mail bodies require.
    static std::string percentEncode(std::string_view text);
    /// "mailto:<to>?subject=...&body=..." with the fields percent-encoded; empty fields are left out.
    static std::string mailtoAddress(std::string_view to, std::string_view subject, std::string_view body);
    /// Composes a mail through openUrl; false when the address is refused.
    static bool composeMail(std::string_view to, std::string_view subject, std::string_view body);
    /// The game's feedback mail: subject, with the package id and version in the body.
    static bool sendFeedbackEmail(std::string_view subject, std::string_view packageName,
                                  std::string_view version, std::string_view to);

    /// Asks the frame loop to stop at the end of the current frame.
    static void quit();
    static bool quitRequested();

    static Platform platform();
    /// There is no editor: always false.
    static bool isEditor() { return false; }

    /// Collects finished opener processes; blocks until all have ended when `wait` is set (tests).
    /// Returns how many are still running.
    static std::size_t reapLaunched(bool wait = false);
};

} // namespace engine
