/*
 * Converts between calendar parts, text and a count of milliseconds since 0001-01-01. Parsing
 * trims the text, picks one of two scanners by whether it holds a slash, and ends in the range
 * check of make(), so impossible dates give nullopt. Arithmetic and differences go through the
 * millisecond count, and a pair of inverse day conversions links that count to year, month and
 * day. Those conversions count from 1970, so one constant offset shifts them to year 1.
 */
#include "engine/services/DateTime.h"

#include "engine/core/TypeDesc.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

constexpr std::int64_t msPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date (the well-known era-based conversion).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months 11 and 12 of the previous year, which puts the leap day
    // at the very end of a year. 1970-01-01 thus becomes year 1969, day-of-year 306, and the
    // function returns 0.
    y -= m <= 2 ? 1 : 0;
    // Integer division truncates toward zero, so negative years are shifted by 399 first to round
    // down: -1 gives era -1, and yoe stays in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With months numbered from March, (153 * m + 2) / 5 gives the days before the month: 0 for
    // March, 31 for April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days so the division by 365 does not overshoot. Day 1460, the
    // leap day closing the first four years, gives 1459 / 365 = 3; uncorrected it would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverse of the month formula in daysFromCivil: day-of-year 306 gives 10, which the lines
    // below turn into day 1 of January.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Adds back the year that daysFromCivil takes off for January and February, so month has to be
    // set before this line.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

// Equals -719162, the day number of 0001-01-01 counted from 1970. Subtracting it makes dayNumber()
// 0 on that date.
const std::int64_t epochOffsetDays = daysFromCivil(1, 1, 1);

// Minimal cursor over the text being parsed.
struct Scanner {
    std::string_view s;
    std::size_t i = 0;
    bool done() const { return i >= s.size(); }
    // Moves on only when the character matches, so a caller can try one separator and then another
    // at the same place.
    bool eat(char c) {
        if (!done() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    // Reads between minDigits and maxDigits decimal digits.
    bool number(int minDigits, int maxDigits, int& out) {
        int n = 0;
        int value = 0;
        // Stops at maxDigits and leaves further digits unread, so a five-digit year fails at the
        // separator that should follow. Callers ask for at most four digits, which keeps value far
        // from overflow.
        while (!done() && n < maxDigits && s[i] >= '0' && s[i] <= '9') {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        // On failure out keeps its old value, but digits already read stay consumed; both parsers
        // give up at that point.
        if (n < minDigits) return false;
        out = value;
        return true;
    }
};

std::string_view trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n'))
        t.remove_suffix(1);
    return t;
}

std::optional<DateTime> parseIso(std::string_view text) {
    Scanner sc{text};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0, ms = 0;
    if (!sc.number(4, 4, y) || !sc.eat('-') || !sc.number(2, 2, mo) || !sc.eat('-') || !sc.number(2, 2, d))
        return std::nullopt;
    // A date alone is accepted and means midnight. Once a separator follows, hours and minutes are
    // both required.
    if (!sc.done()) {
        if (!sc.eat('T') && !sc.eat(' ')) return std::nullopt;
        if (!sc.number(2, 2, h) || !sc.eat(':') || !sc.number(2, 2, mi)) return std::nullopt;
        if (sc.eat(':')) {
            if (!sc.number(2, 2, se)) return std::nullopt;
            if (sc.eat('.')) {
                // Fractions finer than a millisecond are dropped, not rounded, so a value never
                // moves into the next second.
                int digits = 0;
                int frac = 0;
                while (!sc.done() && sc.s[sc.i] >= '0' && sc.s[sc.i] <= '9') {
                    // Only the first three digits add to frac, so a long fraction cannot overflow
                    // it: .1239 gives 123.
                    if (digits < 3) frac = frac * 10 + (sc.s[sc.i] - '0');
                    ++digits;
                    ++sc.i;
                }
                if (digits == 0) return std::nullopt;
                // Scales short fractions up to milliseconds: .5 is read as 5 and becomes 500.
                for (int k = digits; k < 3; ++k)
                    frac *= 10;
                ms = frac;
            }
        }
    }
    // Refuses trailing text, such as a Z or a zone offset, which a local time cannot represent.
    if (!sc.done()) return std::nullopt;
    return DateTime::make(y, mo, d, h, mi, se, ms);
}

std::optional<DateTime> parseGeneral(std::string_view text) {
    Scanner sc{text};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!sc.number(1, 2, mo) || !sc.eat('/') || !sc.number(1, 2, d) || !sc.eat('/') || !sc.number(4, 4, y))
        return std::nullopt;
    if (!sc.done()) {
        if (!sc.eat(' ')) return std::nullopt;
        if (!sc.number(1, 2, h) || !sc.eat(':') || !sc.number(2, 2, mi)) return std::nullopt;
        // Seconds are optional, but a colon after the minutes commits to two more digits.
        if (sc.eat(':') && !sc.number(2, 2, se)) return std::nullopt;
        if (sc.eat(' ')) {
            const std::string_view rest = sc.s.substr(sc.i);
            const bool am = rest == "AM" || rest == "am";
            const bool pm = rest == "PM" || rest == "pm";
            if ((!am && !pm) || h < 1 || h > 12) return std::nullopt;
            // Maps the 12-hour clock: 12 AM becomes 0, 1 PM becomes 13 and 12 PM stays 12. The
            // check above has limited h to 1..12; without a suffix h is taken as a 24-hour value.
            h = (h % 12) + (pm ? 12 : 0);
            sc.i = sc.s.size();
        }
    }
    if (!sc.done()) return std::nullopt;
    return DateTime::make(y, mo, d, h, mi, se, 0);
}

} // namespace

bool DateTime::isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::daysInMonth(int y, int m) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days makes valid() refuse every day of a month that does not exist, and the check
    // guards the table index.
    if (m < 1 || m > 12) return 0;
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

bool DateTime::valid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

std::optional<DateTime> DateTime::make(int y, int mo, int d, int h, int mi, int s, int ms) {
    DateTime t{y, mo, d, h, mi, s, ms};
    if (!t.valid()) return std::nullopt;
    return t;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    text = trim(text);
    if (text.find('/') != std::string_view::npos) return parseGeneral(text);
    return parseIso(text);
}

std::string DateTime::iso() const {
    char buf[40];
    if (millisecond != 0)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour, minute,
                      second, millisecond);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                      second);
    return buf;
}

std::int64_t DateTime::dayNumber() const {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - epochOffsetDays;
}

std::int64_t DateTime::serialMilliseconds() const {
    // The hour is widened to 64 bits before multiplying. 0001-01-02T00:00:01 gives 1 * 86400000 +
    // 1000 = 86401000.
    return dayNumber() * msPerDay + ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 +
           millisecond;
}

DateTime DateTime::fromSerialMilliseconds(std::int64_t ms) {
    // Clamp to 0001-01-01T00:00:00 .. 9999-12-31T23:59:59.999.
    static const std::int64_t maxMs = (daysFromCivil(10000, 1, 1) - epochOffsetDays) * msPerDay - 1;
    if (ms < 0) ms = 0;
    if (ms > maxMs) ms = maxMs;
    const std::int64_t days = ms / msPerDay;
    std::int64_t rest = ms % msPerDay;
    DateTime t;
    civilFromDays(days + epochOffsetDays, t.year, t.month, t.day);
    t.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    t.second = static_cast<int>(rest % 60);
    rest /= 60;
    t.minute = static_cast<int>(rest % 60);
    t.hour = static_cast<int>(rest / 60);
    return t;
}

DateTime DateTime::plusSeconds(double seconds) const {
    if (!std::isfinite(seconds)) return *this;
    // About 3.2e11 s spans the whole year range; anything beyond only clamps.
    constexpr double limit = 4e11;
    // Limiting the value first keeps the product at or below 4e14, well within what llround and
    // the addition can hold.
    if (seconds > limit) seconds = limit;
    if (seconds < -limit) seconds = -limit;
    return fromSerialMilliseconds(serialMilliseconds() + std::llround(seconds * 1000.0));
}

DateTime DateTime::date() const {
    return DateTime{year, month, day, 0, 0, 0, 0};
}

double DateTime::secondsSince(const DateTime& earlier) const {
    // Subtracts as integers and converts only the difference, so no precision is lost on the large
    // counts.
    return static_cast<double>(serialMilliseconds() - earlier.serialMilliseconds()) / 1000.0;
}

} // namespace engine

namespace engine {

void DateTime::fields(FieldVisitor& v) {
    FIELD(v, year);
    FIELD(v, month);
    FIELD(v, day);
    FIELD(v, hour);
    FIELD(v, minute);
    FIELD(v, second);
    FIELD(v, millisecond);
}

} // namespace engine
