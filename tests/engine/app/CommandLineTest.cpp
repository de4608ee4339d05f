/*
 * Checks that an argument list becomes run options, or a message and an exit code when the program
 * should not start. The command line tests share a fixture with a scratch directory that holds one
 * script and one plain file, because the path options are checked against the real file system. A
 * result is read in two steps: `run` decides first, then either `options` or `exitCode` and
 * `message` count. The date tests at the end need no directory and convert texts in the form
 * `--now` takes, in both directions.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class CommandLineTest : public ::testing::Test {
protected:
    // The process id and the test name both go into the directory name, so tests running in
    // parallel processes do not see one another's files. The streams are temporaries that close at
    // the end of their statement, so both files are complete before the test body starts.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("gunrail-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        std::ofstream(dir_ / "run.script") << "wait 1s\n";
        std::ofstream(dir_ / "plain-file") << "x";
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(CommandLineTest, DefaultsWithoutArguments) {
    CommandLineResult r = parseCommandLine(std::vector<std::string>{});
    // After a refused parse the defaults would mean nothing, so the test stops here and prints the
    // parser's message.
    ASSERT_TRUE(r.run) << r.message;
    const AppOptions& o = r.options;
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.scene.empty());
    // These four test false when their option is absent, so "not asked for" stays visible, unlike
    // the size, which falls back to 1280x720.
    EXPECT_FALSE(o.frames || o.seconds || o.seed || o.now);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.ads, AdFill::Fill);
    EXPECT_EQ(o.platform, Platform::Phone);
    EXPECT_EQ(o.logLevel, LogLevel::Info);
}

TEST_F(CommandLineTest, EveryOptionIsParsed) {
    // The paths include targets that do not exist yet: `data/new` lacks even its parent in the
    // scratch directory and is still accepted, and `out.png` needs just its existing folder.
    CommandLineResult r = parseCommandLine(std::vector<std::string>{
        "--headless", "--scene", "Level_1", "--frames", "600", "--script", path("run.script"), "--data-dir",
        path("data/new"), "--size", "800x480", "--seed", "18446744073709551615", "--now", "2024-02-29T23:59:59",
        "--ads", "nofill", "--platform", "desktop", "--screenshot", path("out.png"), "--state-hash", "--autoplay",
        "--notifications", "--log-level", "warn"});
    ASSERT_TRUE(r.run) << r.message;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Level_1");
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.script, path("run.script"));
    EXPECT_EQ(o.dataDir, path("data/new"));
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    // The text is 2^64-1, the largest seed, so reading it through a signed or floating type would
    // show up here.
    EXPECT_EQ(o.seed, std::numeric_limits<std::uint64_t>::max());
    // The next line dereferences the value, so a missing one has to end the test first.
    ASSERT_TRUE(o.now);
    EXPECT_EQ(formatDateTime(*o.now), "2024-02-29T23:59:59");
    EXPECT_EQ(o.ads, AdFill::NoFill);
    EXPECT_EQ(o.platform, Platform::Desktop);
    EXPECT_EQ(o.screenshot, path("out.png"));
    EXPECT_TRUE(o.stateHash && o.autoplay && o.notifications);
    EXPECT_EQ(o.logLevel, LogLevel::Warn);

    // `--frames` and `--seconds` exclude each other, so the time limit needs a parse of its own.
    CommandLineResult s = parseCommandLine(std::vector<std::string>{"--seconds", "2.5", "--ads", "off"});
    ASSERT_TRUE(s.run) << s.message;
    EXPECT_EQ(s.options.seconds, 2.5);
    EXPECT_EQ(s.options.ads, AdFill::Off);
}

TEST_F(CommandLineTest, BadInputExitsWithCodeTwoAndOneLineNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // A regular file where a directory is wanted. It serves as the data directory itself and as
    // the parent of `/sub`, which makes creating that folder impossible.
    const std::string file = path("plain-file");
    // Many rows sit one step outside a limit: 0 and 10000001 frames around the range 1 to
    // 10000000, and the seed 18446744073709551616, which is 2^64. Negative numbers come both as a
    // separate word and after `=`, since a lone `-1` could be mistaken for an option. `1280x720x2`
    // starts like a valid size, so the whole text has to match, and `2025-02-29` has the right
    // shape but names a day that does not exist.
    const Case cases[] = {
        {{"--bogus"}, "The following argument was not expected: --bogus"},
        {{"extra"}, "The following argument was not expected: extra"},
        {{"--frames"}, "--frames: 1 required TEXT missing"},
        {{"--frames", "10", "--seconds", "1"}, "--frames excludes --seconds"},
        {{"--frames", "-1"}, "--frames '-1' must be a whole number from 1 to 10000000"},
        {{"--frames=-1"}, "--frames '-1' must be a whole number from 1 to 10000000"},
        {{"--frames", "0"}, "--frames '0' must be a whole number from 1 to 10000000"},
        {{"--frames", "10000001"}, "--frames '10000001' must be a whole number from 1 to 10000000"},
        {{"--frames", "1e3"}, "--frames '1e3' must be a whole number from 1 to 10000000"},
        {{"--seconds", "nan"}, "--seconds 'nan' must be a number of seconds above 0, at most 86400"},
        {{"--seconds", "0"}, "--seconds '0' must be a number of seconds above 0, at most 86400"},
        {{"--size", "0x0"}, "--size '0x0' must be WIDTHxHEIGHT in pixels, each from 1 to 16384 (like 1280x720)"},
        {{"--size", "1280"}, "--size '1280' must be WIDTHxHEIGHT in pixels, each from 1 to 16384 (like 1280x720)"},
        {{"--size", "1280x720x2"},
         "--size '1280x720x2' must be WIDTHxHEIGHT in pixels, each from 1 to 16384 (like 1280x720)"},
        {{"--size", "99999x10"}, "--size '99999x10' must be WIDTHxHEIGHT in pixels, each from 1 to 16384 (like 1280x720)"},
        {{"--seed", "-1"}, "--seed '-1' must be a whole number from 0 to 2^64-1"},
        {{"--seed=-1"}, "--seed '-1' must be a whole number from 0 to 2^64-1"},
        {{"--seed", "18446744073709551616"},
         "--seed '18446744073709551616' must be a whole number from 0 to 2^64-1"},
        {{"--now", "2025-02-29T10:00:00"},
         "--now '2025-02-29T10:00:00' must be a date and time like 2025-01-31T10:00:00 (years 1970 to 9999)"},
        {{"--now", "2025-01-31 10:00:00"},
         "--now '2025-01-31 10:00:00' must be a date and time like 2025-01-31T10:00:00 (years 1970 to 9999)"},
        {{"--now", "2025-01-31T24:00:00"},
         "--now '2025-01-31T24:00:00' must be a date and time like 2025-01-31T10:00:00 (years 1970 to 9999)"},
        {{"--ads", "sometimes"}, "--ads 'sometimes' must be fill, nofill or off"},
        {{"--platform", "tv"}, "--platform 'tv' must be phone or desktop"},
        {{"--log-level", "loud"}, "--log-level 'loud' must be debug, info, warn, error or off"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--script", path("missing.script")}, "--script '" + path("missing.script") + "': no such file"},
        {{"--script", dir_.string()}, "--script '" + dir_.string() + "' is a directory"},
        {{"--data-dir", file}, "--data-dir '" + file + "' is not a directory"},
        {{"--data-dir", file + "/sub"},
         "--data-dir '" + file + "/sub' cannot be created: '" + file + "' is not a directory"},
        {{"--screenshot", path("no/such/dir/out.png")},
         "--screenshot '" + path("no/such/dir/out.png") + "': the folder '" + path("no/such/dir") +
             "' does not exist or is not writable"},
    };
    for (const auto& c : cases) {
        CommandLineResult r = parseCommandLine(c.args);
        std::string shown = c.args.empty() ? "" : c.args[0];
        EXPECT_FALSE(r.run) << shown;
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_EQ(r.message, c.message) << shown;
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << shown;
    }
}

TEST_F(CommandLineTest, UnwritableDataDirIsRejected) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not bind the superuser";
    fs::create_directories(dir_ / "locked");
    // Read and execute without write let the directory be entered and listed but not changed,
    // which separates this case from a missing path or one of the wrong kind.
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    CommandLineResult r = parseCommandLine(std::vector<std::string>{"--data-dir", path("locked")});
    // Full access returns before the expectations, so it is restored whatever they find.
    fs::permissions(dir_ / "locked", fs::perms::owner_all);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.message, "--data-dir '" + path("locked") + "' is not writable");
}

TEST_F(CommandLineTest, HelpListsEveryOptionAndExitsZero) {
    CommandLineResult r = parseCommandLine(std::vector<std::string>{"--help"});
    // Help does not start the program and yet is a success, so a false `run` alone is no sign of
    // an error; the exit code tells the two apart.
    EXPECT_FALSE(r.run);
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--scene", "--frames", "--seconds", "--script", "--data-dir", "--size",
                               "--seed", "--now", "--ads", "--platform", "--screenshot", "--state-hash",
                               "--autoplay", "--notifications", "--log-level"})
        EXPECT_NE(r.message.find(option), std::string::npos) << option;
}

TEST(DateTimeTest, CalendarEdges) {
    struct Case {
        const char* text;
        std::int64_t seconds;
    };
    // The first and last rows are the ends of the accepted range. 2000 is divisible by 400 and so
    // has a leap day: 946728000 less 12 hours (43200) plus 59 days (5097600) gives 951782400.
    const Case cases[] = {{"1970-01-01T00:00:00", 0},
                          {"2000-01-01T12:00:00", 946728000},
                          {"2000-02-29T00:00:00", 951782400},
                          {"2025-01-31T10:00:00", 1738317600},
                          {"9999-12-31T23:59:59", 253402300799}};
    for (const auto& c : cases) {
        EXPECT_EQ(parseDateTime(c.text), c.seconds) << c.text;
        EXPECT_EQ(formatDateTime(c.seconds), c.text);
    }
    // 1900 is divisible by 100 but not by 400, so it has no February 29, and the 1969 text lies
    // one second before the first accepted time. The short month and the trailing `Z` show that
    // the shape must match exactly.
    for (const char* bad : {"1900-02-29T00:00:00", "1969-12-31T23:59:59", "2025-13-01T00:00:00",
                            "2025-04-31T00:00:00", "2025-01-01T00:60:00", "2025-1-01T00:00:00", "",
                            "2025-01-01T00:00:00Z"})
        EXPECT_FALSE(parseDateTime(bad)) << bad;
}

} // namespace
