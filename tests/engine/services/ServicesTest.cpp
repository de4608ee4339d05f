/*
 * Builds the whole set of services from a settings file and checks that they are wired together:
 * settings reach the ad service, and beginFrame moves both the calendar and the running ad. The
 * constructor configures the process-wide Os, so both tests reset it at the end.
 */
#include "engine/services/Services.h"

#include "tests/engine/services/TempDir.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ServicesTest, SettingsDriveTheAdDurationAndFramesDriveTheCalendar) {
    services_test::TempDir dir;
    services_test::writeText(dir.path / "settings.json", R"({"ads": {"adSeconds": 0.5}})");
    ServicesOptions options;
    options.dataDirectory = dir.path / "data";
    options.settingsFile = dir.path / "settings.json";
    options.os.start = DateTime::parse("2025-01-31T23:59:59.750");
    Services services(options);

    services.beginFrame(1, 0.25);
    // The start lies 0.25 seconds before midnight, so a single frame of that length lands exactly
    // on the next day.
    EXPECT_EQ(Os::now().iso(), "2025-02-01T00:00:00");
    services.ads.showInterstitial(0);
    std::size_t delivered = 0;
    // Frames 2 to 31 are 30 steps of 1/60 s, together the 0.5 s of the settings file. Events are
    // taken out each frame, so the sum counts each one once.
    for (std::uint64_t f = 2; f <= 31; ++f) {
        services.beginFrame(f, 1.0 / 60.0);
        delivered += services.ads.takeEvents().size();
    }
    EXPECT_EQ(delivered, 2u) << "shown, then closed after 0.5 s";
    EXPECT_TRUE(std::filesystem::exists(dir.path / "data" / "ads.jsonl"));
    Os::configure();
}

TEST(ServicesTest, DamagedSettingsFallBackToDefaults) {
    services_test::TempDir dir;
    services_test::writeText(dir.path / "settings.json", "{\n  \"ads\": {\"adSeconds\": }\n}\n");
    testing_support::LogCapture log;
    ServicesOptions options;
    options.settingsFile = dir.path / "settings.json";
    Services services(options);
    EXPECT_EQ(log.count("settings.json:2: parse error"), 1u);
    EXPECT_EQ(services.settings.getNumber("ads.adSeconds", 2.0), 2.0);
    Os::configure();
}
