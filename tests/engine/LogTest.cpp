/*
 * Checks that a log message becomes one escaped line behind its frame number, and that level names
 * are parsed or refused.
 */
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using engine::Log;

TEST(LogTest, EveryMessageIsOneLineWithTheFrameNumber) {
    testing_support::LogCapture capture;
    Log::setFrame(42);
    Log::warn("two\nlines\tand a bell \x07");
    // Puts the static frame number back so later tests do not inherit 42.
    Log::setFrame(0);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "[42] two\\nlines\\tand a bell \\x07");
}

TEST(LogTest, ParseLevelNames) {
    engine::LogLevel level{};
    EXPECT_TRUE(Log::parseLevel("warn", level));
    EXPECT_EQ(level, engine::LogLevel::Warn);
    EXPECT_FALSE(Log::parseLevel("loud", level));
}
