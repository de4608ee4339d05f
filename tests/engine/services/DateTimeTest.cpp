/*
 * Checks date parsing, printing, arithmetic and comparison through tables of text. Most
 * expectations go through iso(), which prints a fraction only when there is one and then as three
 * digits. The accepted range runs from 0001-01-01 to the last millisecond of 9999, and both ends
 * are exercised by parsing and by arithmetic.
 */
#include "engine/services/DateTime.h"

#include <gtest/gtest.h>

using engine::DateTime;

TEST(DateTimeTest, ParsesAcceptedFormsToIso) {
    struct Case {
        const char* text;
        const char* iso;
    };
    const Case cases[] = {
        {"2025-01-31T10:00:00", "2025-01-31T10:00:00"},
        {"2025-01-31 10:00:00", "2025-01-31T10:00:00"},
        {"  2025-01-31T10:00  ", "2025-01-31T10:00:00"},
        {"2025-01-31", "2025-01-31T00:00:00"},
        {"2024-02-29T23:59:59.5", "2024-02-29T23:59:59.500"},
        {"2024-02-29T23:59:59.123999", "2024-02-29T23:59:59.123"}, // finer digits dropped, never rounded up
        {"2000-02-29T00:00:00", "2000-02-29T00:00:00"},            // divisible by 400: leap
        {"1/31/2025 10:00:00 AM", "2025-01-31T10:00:00"},
        {"2/1/2025 12:00:00 AM", "2025-02-01T00:00:00"},
        {"2/1/2025 12:30:05 PM", "2025-02-01T12:30:05"},
        {"12/31/2024 11:59:59 PM", "2024-12-31T23:59:59"},
        {"1/31/2025 16:05", "2025-01-31T16:05:00"},
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
        {"9999-12-31T23:59:59", "9999-12-31T23:59:59"},
    };
    for (const Case& c : cases) {
        const auto t = DateTime::parse(c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->iso(), c.iso) << c.text;
        // Parsing the printed form must give an equal value, so digits beyond the printed
        // milliseconds must not linger unseen in the parsed one: ".123999" and ".123" have to
        // compare equal.
        EXPECT_EQ(DateTime::parse(t->iso()), t) << "round trip of " << c.text;
    }
}

TEST(DateTimeTest, RefusesMalformedAndImpossibleDates) {
    // The year 1900 is divisible by 100 but not by 400, so it has no 29 February. Zone suffixes
    // are refused rather than dropped, a date needs its full width in the dashed form, and hours
    // with AM or PM must lie between 1 and 12.
    for (const char* text : {"",
                             "2025",
                             "2025-1-31",
                             "2023-02-29",
                             "1900-02-29",
                             "2025-04-31",
                             "2025-13-01",
                             "2025-00-10",
                             "2025-01-31T24:00:00",
                             "2025-01-31T10:60",
                             "2025-01-31T10:00:60",
                             "2025-01-31T10:00:00Z",
                             "2025-01-31T10:00:00+01:00",
                             "2025-01-31T10:00:00.",
                             "0000-01-01",
                             "13/1/2025",
                             "1/31/2025 13:00 PM",
                             "1/31/2025 0:00 AM",
                             "1/31/25",
                             "yesterday",
                             "2025-01-31x"})
        EXPECT_FALSE(DateTime::parse(text)) << text;
}

TEST(DateTimeTest, ArithmeticCrossesMonthYearAndLeapDay) {
    const DateTime start = *DateTime::parse("2024-02-28T23:00:00");
    // 2024 is a leap year, so one hour after 23:00 on 28 February is the 29th, and a further 86400
    // seconds reach 1 March.
    EXPECT_EQ(start.plusSeconds(3600).iso(), "2024-02-29T00:00:00");
    EXPECT_EQ(start.plusSeconds(86400 + 3600).iso(), "2024-03-01T00:00:00");
    EXPECT_EQ(DateTime::parse("2024-12-31T23:59:59")->plusSeconds(1).iso(), "2025-01-01T00:00:00");
    EXPECT_EQ(DateTime::parse("2025-01-01T00:00:00")->plusSeconds(-0.001).iso(), "2024-12-31T23:59:59.999");
    EXPECT_DOUBLE_EQ(start.plusSeconds(90.25).secondsSince(start), 90.25);
    // Out of range clamps instead of wrapping.
    EXPECT_EQ(DateTime::parse("9999-12-31T23:59:59")->plusSeconds(10).iso(), "9999-12-31T23:59:59.999");
    // The lower end clamps to the first moment of year 1, whereas the upper end above clamps to
    // .999, later than the whole second it started from.
    EXPECT_EQ(DateTime::parse("0001-01-01T00:00:00")->plusSeconds(-10).iso(), "0001-01-01T00:00:00");
}

TEST(DateTimeTest, CalendarDayComparisonIgnoresTimeOfDay) {
    const DateTime lastEvening = *DateTime::parse("2025-01-31T23:59:00");
    const DateTime nextMorning = *DateTime::parse("2025-02-01T00:01:00");
    const DateTime sameDayLater = *DateTime::parse("2025-01-31T23:59:59");
    // The two moments lie only two minutes apart, yet midnight falls between them, so the day
    // numbers must differ.
    EXPECT_GT(nextMorning.dayNumber(), lastEvening.dayNumber());
    EXPECT_EQ(sameDayLater.dayNumber(), lastEvening.dayNumber());
    // Ordering still sees the time of day, although the day numbers of these two are equal.
    EXPECT_LT(lastEvening, sameDayLater);
    EXPECT_EQ(nextMorning.date().iso(), "2025-02-01T00:00:00");
    EXPECT_EQ(DateTime::parse("0001-01-01")->dayNumber(), 0);
}
