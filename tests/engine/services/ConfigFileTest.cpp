/*
 * Runs the settings reader on the shipped settings file, on JSON text held in memory and on
 * damaged files written to a temporary directory. Opening and parsing return a result that tests
 * false on failure and fill an error string, so a test checks the result before reading values
 * through it. Captured log output pins down how often a problem is reported as well as its
 * wording.
 */
#include "engine/services/ConfigFile.h"

#include "engine/services/Os.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using engine::ConfigFile;

TEST(ConfigFileTest, ShippedSettingsHoldSafeAddresses) {
    std::string error;
    const auto config = ConfigFile::open(std::filesystem::path(GUNRAIL_ASSET_DIR) / "settings.json", error);
    ASSERT_TRUE(config) << error;
    const std::string package = config->getString("product.package");
    EXPECT_FALSE(package.empty());
    for (const char* key : {"links.storePage", "links.moreGames"})
        EXPECT_TRUE(engine::Os::isSafeAddress(config->getString(key))) << key;
    // The stored address is only a prefix: the package name and a language parameter are appended
    // first, so the check covers the joined address.
    EXPECT_TRUE(engine::Os::isSafeAddress(config->getString("links.storeDetails") + package + "&hl=en"));
    EXPECT_TRUE(engine::Os::isSafeAddress(
        engine::Os::mailtoAddress(config->getString("links.feedbackEmail"), "s", "b")));
    EXPECT_EQ(config->getString("ads.testDevice").size(), 32u);
    EXPECT_GT(config->getNumber("ads.adSeconds"), 0.0);
}

TEST(ConfigFileTest, LookupsFallBackAndWrongTypesAreReportedOnceWithTheLine) {
    std::string error;
    const auto config = ConfigFile::parse(
        "{\n  \"a\": {\n    \"n\": \"three\",\n    \"i\": 4, \"f\": 2.5\n  }\n}", "settings.json", error);
    ASSERT_TRUE(config) << error;
    testing_support::LogCapture log;
    EXPECT_EQ(config->getInt("a.i"), 4);
    EXPECT_DOUBLE_EQ(config->getNumber("a.i"), 4.0);
    EXPECT_EQ(config->getInt("a.f", -1), -1);
    EXPECT_EQ(config->getString("a.missing", "dflt"), "dflt");
    // The path continues below a number. That counts as a missing key, not as a wrong type, so it
    // adds nothing to the two log lines expected below.
    EXPECT_EQ(config->getString("a.i.deeper", "dflt"), "dflt");
    EXPECT_FALSE(config->has("b"));
    EXPECT_EQ(config->getInt("a.n", 9), 9);
    EXPECT_EQ(config->getInt("a.n", 9), 9);
    EXPECT_TRUE(config->getBool("a.n", true));
    ASSERT_EQ(log.lines().size(), 2u); // a.f, then a.n once however often and however it is read
    EXPECT_NE(log.lines()[1].find("settings.json:3: 'a.n' should be an integer"), std::string::npos)
        << log.lines()[1];
}

TEST(ConfigFileTest, DamagedFileGivesOneLineWithFileAndLine) {
    services_test::TempDir dir;
    const auto file = dir.path / "settings.json";
    struct Case {
        const char* text;
        const char* expected; // after the file name
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": \n}\n", ":4: parse error"},
        {"{\n  \"a\": \"unterminated\n}", ":2: parse error"},
        {"", ":1: parse error"},
        {"[1, 2]", ":1: the top level must be an object"},
    };
    for (const Case& c : cases) {
        services_test::writeText(file, c.text);
        testing_support::LogCapture log;
        std::string error;
        EXPECT_FALSE(ConfigFile::open(file, error));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(error.rfind(file.string() + c.expected, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    std::string error;
    EXPECT_FALSE(ConfigFile::open(dir.path / "absent.json", error));
    EXPECT_NE(error.find("absent.json: cannot read"), std::string::npos);
}
