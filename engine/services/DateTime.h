#pragma once
// A local calendar date and time (no time zone), to the millisecond. Used by Os::now(), by stored
// reward dates and by the notification schedule. Text form is ISO 8601 "2025-01-31T10:00:00"; the parser
// also reads the general date-time form phones write ("1/31/2025 10:00:00 AM"), so dates stored that
// way still load.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FieldVisitor;

struct DateTime {
    int year = 2000;     // 1..9999
    int month = 1;       // 1..12
    int day = 1;         // 1..days in month
    int hour = 0;        // 0..23
    int minute = 0;      // 0..59
    int second = 0;      // 0..59 (no leap seconds: local wall time only)
    int millisecond = 0; // 0..999

    /// Parses ISO 8601 local time: "YYYY-MM-DD", "YYYY-MM-DDTHH:MM", "YYYY-MM-DDTHH:MM:SS[.fff]"
    /// ('T' or one space between date and time), or "M/D/YYYY h:mm[:ss] [AM|PM]". Surrounding spaces
    /// are ignored; anything else, including impossible dates (2023-02-29, 24:00), gives nullopt.
    static std::optional<DateTime> parse(std::string_view text);

    /// Builds a date-time from its parts; nullopt when a part is out of range.
    static std::optional<DateTime> make(int year, int month, int day, int hour = 0, int minute = 0,
                                        int second = 0, int millisecond = 0);

    /// "YYYY-MM-DDTHH:MM:SS", with ".fff" appended only when millisecond is not 0.
    std::string iso() const;

    bool valid() const;

    /// Registers the parts as fields, so a component can expose a date-time to scenes and scripts.
    void fields(FieldVisitor& v);

    /// Milliseconds since 0001-01-01T00:00:00, the value the arithmetic and comparisons use.
    std::int64_t serialMilliseconds() const;
    static DateTime fromSerialMilliseconds(std::int64_t ms);

    /// This moment plus `seconds` (negative goes back), rounded to the millisecond and clamped to the
    /// representable years.
    DateTime plusSeconds(double seconds) const;

    /// Days since 0001-01-01 of the calendar date alone, for "a later calendar day" tests.
    std::int64_t dayNumber() const;
    /// Calendar date only, time of day 00:00:00.
    DateTime date() const;

    /// Seconds from `earlier` to this moment.
    double secondsSince(const DateTime& earlier) const;

    friend auto operator<=>(const DateTime& a, const DateTime& b) {
        return a.serialMilliseconds() <=> b.serialMilliseconds();
    }
    friend bool operator==(const DateTime& a, const DateTime& b) {
        return a.serialMilliseconds() == b.serialMilliseconds();
    }

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
};

} // namespace engine
