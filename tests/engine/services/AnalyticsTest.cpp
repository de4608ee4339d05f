/*
 * Checks the analytics recorder, which keeps event names in memory and appends each event as a
 * JSON line to analytics.jsonl. One test covers the contents of the file across two sessions, the
 * other a file that cannot be opened. Times come from the engine's own clock, which the test sets
 * and advances.
 */
#include "engine/services/Analytics.h"

#include "engine/services/Os.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(AnalyticsTest, DesignEventsAreAppendedWithFrameAndCalendarTime) {
    // Resets the clock so that the 2 s advance gives the exact time 12:00:02 expected below.
    engine::Os::configure();
    services_test::TempDir dir;
    {
        engine::Analytics analytics(dir.path);
        testing_support::LogCapture log;
        // An event sent before initialise draws a warning but is still recorded.
        analytics.designEvent("Early");
        EXPECT_EQ(log.count("before initialise"), 1u);
        analytics.initialise();
        analytics.update(7);
        engine::Os::advance(2.0);
        analytics.designEvent("MainMenu_Enabled");
        // An empty name is dropped from both the list and the file.
        analytics.designEvent("");
        EXPECT_EQ(analytics.events(), (std::vector<std::string>{"Early", "MainMenu_Enabled"}));
    }
    // A second session appends to the same file.
    engine::Analytics(dir.path).designEvent("Application_Closed");

    const auto lines = services_test::readLines(dir.path / "analytics.jsonl");
    // In order: "Early", the init line, "MainMenu_Enabled" and the second session's event.
    ASSERT_EQ(lines.size(), 4u);
    const auto menu = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(menu, nlohmann::json::parse(R"({"frame":7,"kind":"design","name":"MainMenu_Enabled",
                                               "time":"2000-01-01T12:00:02"})"));
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("kind"), "init");
    EXPECT_EQ(nlohmann::json::parse(lines[3]).at("name"), "Application_Closed");
    // Undoes the clock advance for tests that run later in the same process.
    engine::Os::configure();
}

TEST(AnalyticsTest, UnwritableFileIsReportedOnceByNameAndEventsGoOn) {
    services_test::TempDir dir;
    // A regular file where the data directory should be: nothing can be created below it.
    services_test::writeText(dir.path / "data", "");
    testing_support::LogCapture log;
    engine::Analytics analytics(dir.path / "data");
    analytics.initialise();
    analytics.designEvent("A");
    analytics.designEvent("B");
    EXPECT_EQ(analytics.events().size(), 2u);
    // Initialise and two events all meet the unwritable file, yet just one message is logged.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("analytics.jsonl: cannot open"), std::string::npos) << log.lines()[0];
}
