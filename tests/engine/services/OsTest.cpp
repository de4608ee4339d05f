/*
 * Covers the static Os interface: which addresses may be opened, how mail addresses are encoded,
 * the calendar, the quit flag and the launching of an external opener. All of it shares one
 * process-wide state, which configure() resets, so the fixture calls it before and after each
 * test. Accepted addresses are recorded in opened(), and refusals or failed launches are seen
 * through the captured log.
 */
#include "engine/services/Os.h"

#include "tests/engine/services/TempDir.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <gtest/gtest.h>

using engine::DateTime;
using engine::Os;
using engine::OsOptions;

namespace {

struct OsTest : ::testing::Test {
    void SetUp() override { Os::configure(); }
    void TearDown() override { Os::configure(); }
};

} // namespace

TEST_F(OsTest, AddressTableAcceptsOnlySafeAddressesOfKnownSchemes) {
    struct Case {
        const char* address;
        bool accepted;
    };
    // The scheme is compared without regard to case. Refusals cover other schemes, shell
    // characters, spaces and control characters, a percent sign without two hex digits, and
    // addresses with no host or recipient.
    const Case cases[] = {
        {"https://example.com/games?id=7&hl=en", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"market://details?id=com.example.gunrail&hl=en", true},
        {"mailto:feedback@example.com?subject=Hi%20there", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/file", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://example.com/;rm -rf ~", false},
        {"https://example.com/$(reboot)", false},
        {"https://example.com/`id`", false},
        {"https://example.com/a|b", false},
        {"https://example.com/a>out", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/with space", false},
        {"https://example.com/tab\there", false},
        {"https://example.com/\nsecond", false},
        {"https://example.com/%zz", false},
        {"https://example.com/%4", false},
        {"https://", false},
        {"https:///path", false},
        {"mailto:", false},
        {"example.com", false},
        {"", false},
    };
    testing_support::LogCapture log;
    std::size_t accepted = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(Os::openUrl(c.address), c.accepted) << c.address;
        if (c.accepted) ++accepted;
    }
    // This has to be fatal on failure, because front() below needs a list that is not empty.
    ASSERT_EQ(Os::opened().size(), accepted);
    EXPECT_EQ(Os::opened().front(), "https://example.com/games?id=7&hl=en");
    // The table has 25 rows, 5 of them accepted, so 20 refusals are expected, one line each.
    EXPECT_EQ(log.count("openUrl refused"), std::size(cases) - accepted);
    // The refusal stays one line even for an address with a line break in it.
    EXPECT_EQ(log.count("\\nsecond"), 1u);
}

TEST_F(OsTest, PercentEncodingTable) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Letters, digits and - . _ ~ stay as they are, and other bytes become %XX one by one, so the
    // two bytes of an accented letter give two escapes. A lone \n, a lone \r and the pair \r\n
    // each become a single %0D%0A, so the pair is not doubled.
    const Case cases[] = {
        {"", ""},
        {"Gunrail-1.0_beta~x", "Gunrail-1.0_beta~x"},
        {"a b", "a%20b"},
        {"a+b&c=d?e#f", "a%2Bb%26c%3Dd%3Fe%23f"},
        {"100%", "100%25"},
        {"line1\nline2", "line1%0D%0Aline2"},
        {"line1\r\nline2\rline3", "line1%0D%0Aline2%0D%0Aline3"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {";|`$<>'\"\\", "%3B%7C%60%24%3C%3E%27%22%5C"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Os::percentEncode(c.text), c.encoded) << c.text;
}

TEST_F(OsTest, FeedbackMailIsEncodedAndGoesThroughOpenUrl) {
    // Empty parts are left out: with neither subject nor body there is no question mark, and a
    // body without a subject takes the question mark itself instead of an ampersand.
    EXPECT_EQ(Os::mailtoAddress("feedback@example.com", "", ""), "mailto:feedback@example.com");
    EXPECT_EQ(Os::mailtoAddress("a@b.c", "", "x"), "mailto:a@b.c?body=x");
    // A recipient trying to smuggle in its own query is encoded, not obeyed.
    EXPECT_EQ(Os::mailtoAddress("a@b.c?cc=x", "s", ""), "mailto:a@b.c%3Fcc%3Dx?subject=s");

    ASSERT_TRUE(Os::sendFeedbackEmail("Gunrail: Train & Guns", "com.example.gunrail", "1.0 (7)",
                                      "feedback@example.com"));
    ASSERT_EQ(Os::opened().size(), 1u);
    // The body is two lines, package and version, each ended by an encoded line break. The
    // ampersand of the product name becomes %26 and so cannot begin a new field.
    EXPECT_EQ(Os::opened()[0],
              "mailto:feedback@example.com?subject=Gunrail%3A%20Train%20%26%20Guns"
              "&body=Package%3A%20com.example.gunrail%0D%0AVersion%3A%201.0%20%287%29%0D%0A");
    testing_support::LogCapture log;
    // Without a recipient the mail is refused before anything is recorded, so the count stays at
    // 1.
    EXPECT_FALSE(Os::composeMail("", "subject", "body"));
    EXPECT_EQ(Os::opened().size(), 1u);
}

TEST_F(OsTest, DeterministicCalendarStartsAtDefaultOrGivenStartAndAdvancesWithUnscaledTime) {
    EXPECT_FALSE(Os::usesSystemClock());
    EXPECT_EQ(Os::now().iso(), "2000-01-01T12:00:00");
    // The fractions must add up across frames: if each step were cut to whole milliseconds, 60
    // steps of 16 ms would reach only 960 ms and miss the full second.
    for (int i = 0; i < 60; ++i)
        Os::advance(1.0 / 60.0);
    EXPECT_EQ(Os::now().iso(), "2000-01-01T12:00:01");
    // Negative and NaN steps leave the calendar where it is; it never runs backwards.
    Os::advance(-5.0);
    Os::advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Os::now().iso(), "2000-01-01T12:00:01");

    OsOptions fixed;
    fixed.deterministic = false; // a window run with a start given still replays exactly
    fixed.start = DateTime::parse("2025-01-31T23:59:59");
    Os::configure(fixed);
    EXPECT_FALSE(Os::usesSystemClock());
    Os::advance(1.5);
    EXPECT_EQ(Os::now().iso(), "2025-02-01T00:00:00.500");
}

TEST_F(OsTest, SystemClockOnlyWhenNotDeterministicAndNoStart) {
    OsOptions window;
    window.deterministic = false;
    Os::configure(window);
    EXPECT_TRUE(Os::usesSystemClock());
    const DateTime before = Os::now();
    Os::advance(3600.0); // ignored: the system clock is the truth here
    // Had the hour been added, the difference would be at least 3600 seconds. The limit of 60
    // leaves room for the real time that passes during the test.
    EXPECT_LT(Os::now().secondsSince(before), 60.0);
    // This needs a machine whose clock is set to 2020 or later.
    EXPECT_GE(Os::now().year, 2020);
}

TEST_F(OsTest, QuitFlagAndPlatform) {
    EXPECT_FALSE(Os::quitRequested());
    Os::quit();
    EXPECT_TRUE(Os::quitRequested());
    EXPECT_FALSE(Os::isEditor());
    OsOptions desktop;
    desktop.platform = engine::Platform::Desktop;
    Os::configure(desktop);
    // Configuring again also clears the quit request made above.
    EXPECT_FALSE(Os::quitRequested());
    EXPECT_EQ(Os::platform(), engine::Platform::Desktop);
}

TEST_F(OsTest, LaunchPassesTheAddressAsOneArgumentWithoutAShell) {
    services_test::TempDir dir;
    const auto argsFile = dir.path / "args.txt";
    const auto opener = dir.path / "opener";
    // Writes each argument on its own line; a shell splitting at '&' would leave two lines or run "hl=en".
    services_test::writeText(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                         argsFile.string() + "'\n");
    // The script is started directly as a program, so it needs the execute permission.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

    OsOptions launching;
    launching.launch = true;
    launching.opener = opener.string();
    Os::configure(launching);
    ASSERT_TRUE(Os::openUrl("market://details?id=com.example.gunrail&hl=en"));
    // The opener runs as a process of its own, so it is reaped before its output file is read;
    // otherwise the file could still be missing or incomplete.
    EXPECT_EQ(Os::reapLaunched(true), 0u);
    EXPECT_EQ(services_test::readLines(argsFile),
              std::vector<std::string>{"market://details?id=com.example.gunrail&hl=en"});

    launching.opener = (dir.path / "missing-opener").string();
    Os::configure(launching);
    testing_support::LogCapture log;
    // The address itself is acceptable, but a launch that cannot start must also make the call
    // return false.
    EXPECT_FALSE(Os::openUrl("https://example.com"));
    EXPECT_EQ(log.count("could not start"), 1u);
}
