/*
 * Checks the tween maths without a scene: curves, name lookup, loop phase and argument parsing are
 * called directly and compared with known results. The curve tests pin the ends of the range
 * first, then sampled points, then the symmetry of the in-out forms. The loop table fixes how
 * elapsed time becomes a phase from 0 to 1. The argument tests cover accepted lists, defaults and
 * refusals, where the error text is part of what callers rely on.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (EaseType type : allEaseTypes()) {
        SCOPED_TRACE(std::string(easeTypeName(type)));
        // The zero must hold for the exponential curves too. 2^(10(t - 1)) gives about 0.001 at t
        // = 0, so such a formula needs its ends handled apart.
        EXPECT_FLOAT_EQ(ease(type, 0.0f), 0.0f);
        // Punch is an offset that settles back to nothing.
        EXPECT_FLOAT_EQ(ease(type, 1.0f), type == EaseType::Punch ? 0.0f : 1.0f);
        // Outside [0, 1] the curve holds its end values.
        EXPECT_FLOAT_EQ(ease(type, -0.5f), ease(type, 0.0f));
        EXPECT_FLOAT_EQ(ease(type, 7.0f), ease(type, 1.0f));
        // NAN compares false with both bounds, so a range check alone can let it through to the
        // formula.
        EXPECT_TRUE(std::isfinite(ease(type, NAN)));
    }
}

TEST(Easing, MidValuesMatchTheClosedForms) {
    struct Case {
        EaseType type;
        float at25, at50, at75;
    };
    // The values can be worked out by hand. EaseInExpo at 0.5 is 2^-5 = 0.03125, and EaseOutBounce
    // at 0.25 is 7.5625 * 0.0625 = 0.4726562. The Back pair mirror each other: out(0.75) = 1 -
    // in(0.25) = 1.0641366. Back, elastic and spring curves leave [0, 1] on the way, so results
    // must not be clamped.
    const std::vector<Case> cases = {
        {EaseType::Linear, 0.25f, 0.5f, 0.75f},
        {EaseType::EaseInOutQuad, 0.125f, 0.5f, 0.875f},
        {EaseType::EaseInOutSine, 0.1464466f, 0.5f, 0.8535534f},
        {EaseType::EaseInExpo, 0.0055243f, 0.03125f, 0.1767767f},
        {EaseType::EaseOutBack, 0.8174097f, 1.0876975f, 1.0641366f},
        {EaseType::EaseInBack, -0.0641366f, -0.0876975f, 0.1825903f},
        {EaseType::EaseOutElastic, 0.9116117f, 1.015625f, 1.0055243f},
        {EaseType::EaseOutBounce, 0.4726562f, 0.765625f, 0.9726562f},
        {EaseType::Spring, 0.6633367f, 1.0510158f, 0.9863451f},
        {EaseType::Punch, -0.1530931f, -0.0270633f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easeTypeName(c.type)));
        EXPECT_NEAR(ease(c.type, 0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(ease(c.type, 0.5f), c.at50, 1e-5f);
        EXPECT_NEAR(ease(c.type, 0.75f), c.at75, 1e-5f);
    }
    // The four-argument form blends from start to end: 10 + (-6 - 10) * 0.25 = 6.
    EXPECT_FLOAT_EQ(ease(EaseType::Linear, 10.0f, -6.0f, 0.25f), 6.0f);
}

TEST(Easing, InOutCurvesAreSymmetric) {
    for (EaseType type : {EaseType::EaseInOutCubic, EaseType::EaseInOutQuint, EaseType::EaseInOutCirc,
                          EaseType::EaseInOutBounce, EaseType::EaseInOutBack, EaseType::EaseInOutElastic,
                          EaseType::EaseInOutExpo}) {
        SCOPED_TRACE(std::string(easeTypeName(type)));
        // Point symmetry about (0.5, 0.5) makes the two values sum to 1. Samples below 0.5 are
        // enough, because 1 - t covers the upper half.
        for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(ease(type, t) + ease(type, 1.0f - t), 1.0f, 1e-5f);
    }
}

TEST(Easing, NamesMatchWithoutRegardToCase) {
    for (EaseType type : allEaseTypes()) {
        std::string name(easeTypeName(type));
        std::string upper = name;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(parseEaseType(name), type);
        EXPECT_EQ(parseEaseType(upper), type) << upper;
    }
    EXPECT_EQ(parseEaseType("easeoutback"), EaseType::EaseOutBack);
    // One surplus letter must fail, so a lookup that accepts a matching prefix would not pass.
    EXPECT_FALSE(parseEaseType("easeOutBackk"));
    EXPECT_FALSE(parseEaseType(""));
    EXPECT_EQ(parseLoopType("PINGPONG"), LoopType::PingPong);
    EXPECT_EQ(parseLoopType("none"), LoopType::None);
    EXPECT_FALSE(parseLoopType("forever"));
}

TEST(Easing, LoopPhaseOverTime) {
    struct Case {
        LoopType type;
        double elapsed, duration;
        float t;
        bool finished;
    };
    // PingPong repeats every two durations: 3.5 / 2 = 1.75 lies on the way back, giving 2 - 1.75 =
    // 0.25, while 4.5 / 2 = 2.25 is a new forward pass at 0.25. Loop at exactly two durations is
    // already back at 0. A zero duration finishes at once even for Loop, which avoids a division
    // by zero, and negative time holds the start.
    const std::vector<Case> cases = {
        {LoopType::None, 0.5, 2.0, 0.25f, false},  {LoopType::None, 2.0, 2.0, 1.0f, true},
        {LoopType::None, 9.0, 2.0, 1.0f, true},    {LoopType::Loop, 2.5, 2.0, 0.25f, false},
        {LoopType::Loop, 4.0, 2.0, 0.0f, false},   {LoopType::PingPong, 0.5, 2.0, 0.25f, false},
        {LoopType::PingPong, 3.5, 2.0, 0.25f, false}, {LoopType::PingPong, 2.0, 2.0, 1.0f, false},
        {LoopType::PingPong, 4.5, 2.0, 0.25f, false}, {LoopType::Loop, 1.0, 0.0, 1.0f, true},
        {LoopType::None, -1.0, 2.0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(loopTypeName(c.type)) + " at " + std::to_string(c.elapsed));
        LoopPhase phase = loopPhase(c.type, c.elapsed, c.duration);
        EXPECT_FLOAT_EQ(phase.t, c.t);
        EXPECT_EQ(phase.finished, c.finished);
    }
}

TEST(TweenArgs, ParsesEveryNamedArgument) {
    std::string error;
    // Mixes key spellings and value types on purpose: int, float and double all serve as numbers,
    // and both literals and std::string serve as text.
    std::vector<TweenArg> args = {
        {"x", 0},            {"Y", 5.0f},
        {"z", -2.0},         {"position", glm::vec3(1, 2, 3)},
        {"time", 0.3},       {"delay", 0.9},
        {"easetype", "EASEINBACK"}, {"loopType", std::string("pingpong")},
        {"oncomplete", "setConsumeLifeFlag"}, {"oncompletetarget", TweenTargetHandle{42}},
        {"islocal", true},   {"speed", 4},
    };
    auto parsed = parseTweenArgs(args, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->x, 0.0f);
    EXPECT_EQ(parsed->y, 5.0f);
    EXPECT_EQ(parsed->z, -2.0f);
    EXPECT_EQ(parsed->position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(parsed->time, 0.3f);
    EXPECT_FLOAT_EQ(parsed->delay, 0.9f);
    EXPECT_EQ(parsed->easeType, EaseType::EaseInBack);
    EXPECT_EQ(parsed->loopType, LoopType::PingPong);
    EXPECT_EQ(parsed->onComplete, "setConsumeLifeFlag");
    EXPECT_EQ(parsed->onCompleteTarget, TweenTargetHandle{42});
    EXPECT_TRUE(parsed->isLocal);
    EXPECT_EQ(parsed->speed, 4.0f);
}

TEST(TweenArgs, DefaultsAndAlternativeValueForms) {
    std::string error;
    auto empty = parseTweenArgs({}, error);
    ASSERT_TRUE(empty);
    // A missing argument leaves its field without a value, so a tween can tell "not given" from a
    // given 0.
    EXPECT_FALSE(empty->x || empty->y || empty->z || empty->position || empty->scale || empty->speed);
    EXPECT_FLOAT_EQ(empty->time, 1.0f);
    EXPECT_EQ(empty->easeType, kDefaultEase);
    EXPECT_EQ(empty->loopType, LoopType::None);
    EXPECT_FALSE(empty->onCompleteTarget);

    std::vector<TweenArg> args = {{"scale", 0.25}, {"easeType", EaseType::EaseOutElastic}, {"looptype", LoopType::Loop}};
    auto parsed = parseTweenArgs(args, error);
    ASSERT_TRUE(parsed) << error;
    // A single number for scale spreads to all three axes.
    EXPECT_EQ(parsed->scale, glm::vec3(0.25f));
    EXPECT_EQ(parsed->easeType, EaseType::EaseOutElastic);
    EXPECT_EQ(parsed->loopType, LoopType::Loop);
}

TEST(TweenArgs, RejectsBadArgumentsWithAClearMessage) {
    struct Case {
        std::vector<TweenArg> args;
        std::string message;
    };
    // Value kinds stay strict. A string literal converts to bool more readily than to std::string
    // in C++, yet "1" has to arrive as text, and the integer 1 is not taken as a flag. In the last
    // case both values are valid, so only the repeated key is at fault, and the message quotes the
    // second spelling.
    const std::vector<Case> cases = {
        {{{"time", 1.0}, {"colour", 1.0}}, "unknown tween argument 'colour'"},
        {{{"easeType", "easeOutBak"}}, "unknown ease type 'easeOutBak'"},
        {{{"loopType", std::string("forever")}}, "unknown loop type 'forever'"},
        {{{"time", "1"}}, "'time' needs a number, got text"},
        {{{"time", -1.0}}, "'time' must not be negative"},
        {{{"delay", static_cast<double>(INFINITY)}}, "'delay' is not a finite number"},
        {{{"islocal", 1}}, "'islocal' needs a flag, got a number"},
        {{{"position", 3.0}}, "'position' needs a vector, got a number"},
        {{{"oncompletetarget", "Train"}}, "'oncompletetarget' needs an object, got text"},
        {{{"easeType", "linear"}, {"EASETYPE", "spring"}}, "'EASETYPE' is given twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseTweenArgs(c.args, error));
        // A substring search leaves room for text around the message, but the check below keeps
        // the whole error on one line.
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}
