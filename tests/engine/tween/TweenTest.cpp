/*
 * Runs tweens on real scene objects and checks what the transform shows after game time has
 * passed. A test starts tweens through the static Tween calls, advances the world by frames or
 * seconds, then reads positions, scales, the count of live tweens and the completion counters.
 * Time moves only when the world is advanced, so a tween has no effect until then. Later tests
 * cover tweens that compete for a channel, and objects that vanish while tweens still refer to
 * them.
 */
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::SceneObject;
using engine::Time;
using engine::Tween;

namespace {

/// Counts completion calls and remembers on which object they arrived.
inline int allFinished = 0; // completions over every Finisher, also ones destroyed since

// Completion target for the tests. The method table makes finished() reachable by the text
// "finished", which is what the oncomplete argument carries.
class Finisher : public engine::Component {
public:
    // This count goes away with the component, so tests that destroy the object read allFinished
    // instead.
    int done = 0;
    void finished() {
        ++done;
        ++allFinished;
    }
    static void methods(engine::MethodTable<Finisher>& t) { METHOD(t, finished); }
};

// Googletest builds a new fixture for each test, so every test gets its own world and object. The
// world member is complete before the constructor body asks it for obj.
struct TweenTest : ::testing::Test {
    TweenTest() {
        engine::TypeRegistry::instance().add<Finisher>("TweenFinisher");
        obj = world.object("Obj");
    }
    glm::vec3 pos() const { return obj->transform().position(); }
    testing_support::TestWorld world;
    SceneObject* obj;
};

TEST_F(TweenTest, MoveToOneAxisLeavesTheOthersAndArrivesExactly) {
    obj->transform().setPosition({3, 4, 5});
    Tween::moveTo(obj, {{"x", 0}, {"time", 1}, {"easeType", "linear"}});
    world.seconds(0.5);
    EXPECT_NEAR(pos().x, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(pos().y, 4);
    world.seconds(0.6);
    // Exact equality after 1.1 s of a 1 s tween: the last step must set the end value itself, not
    // a rounded blend.
    EXPECT_EQ(pos(), glm::vec3(0, 4, 5));
    EXPECT_EQ(Tween::count(), 0u);
}

TEST_F(TweenTest, CompletionOnceOnTheTargetAndIgnoredWhenUnknown) {
    auto* self = obj->addComponent<Finisher>();
    SceneObject* other = world.object("Other");
    auto* remote = other->addComponent<Finisher>();
    // The three tweens drive y, scale and z, so none takes a channel from another and all reach
    // their end.
    Tween::moveTo(obj, {{"y", 2}, {"time", 0.2}, {"oncomplete", "finished"}});
    Tween::scaleTo(obj, {{"scale", 2}, {"time", 0.2}, {"oncomplete", "finished"},
                         {"oncompletetarget", Tween::target(other)}});
    Tween::moveTo(obj, {{"z", 1}, {"time", 0.2}, {"oncomplete", "noSuchMethod"}});
    world.seconds(1);
    EXPECT_EQ(self->done, 1);
    EXPECT_EQ(remote->done, 1);
    // An unknown completion method is passed over without a log entry.
    EXPECT_EQ(world.log.count("noSuchMethod"), 0u);
}

TEST_F(TweenTest, DelayWaitsOnGameTimeAndTimeScaleZeroHolds) {
    Tween::moveTo(obj, {{"x", 10}, {"time", 1}, {"delay", 1}, {"easetype", "linear"}});
    world.seconds(0.9);
    EXPECT_EQ(pos().x, 0);
    Time::setTimeScale(0);
    // Five seconds at scale 0 must not use up the 0.1 s of delay that remains. The later 0.6 s
    // then reaches 1.5 s of game time, halfway from 0 to 10.
    world.seconds(5);
    EXPECT_EQ(pos().x, 0);
    Time::setTimeScale(1);
    world.seconds(0.6); // 0.5 s past the delay
    EXPECT_NEAR(pos().x, 5, 0.2f);
    Time::setTimeScale(0);
    const float held = pos().x;
    world.seconds(2);
    EXPECT_EQ(pos().x, held);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tween::moveTo(obj, {{"x", 10}, {"time", 1}, {"delay", 0.5}, {"easeType", "linear"}});
    world.seconds(0.25);
    obj->transform().setPosition({8, 0, 0}); // moved by something else before the tween starts
    world.seconds(0.25 + 0.5);
    // Halfway from 8 to 10 is 9. Had the start been read when the tween was created, x would be 5
    // here.
    EXPECT_NEAR(pos().x, 9, 0.05f);
}

struct LoopCase {
    const char* name;
    const char* loop;
    double at;
    float expected;
};
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// With x going linearly from 0 to 1 in one second, the position equals the loop phase. At 1.25 s
// loop gives 0.25 and pingPong gives 2 - 1.25 = 0.75.
TEST_P(TweenLoops, PositionOverTime) {
    Tween::moveTo(obj, {{"x", 1}, {"time", 1}, {"easeType", "linear"}, {"loopType", GetParam().loop}});
    world.seconds(GetParam().at);
    EXPECT_NEAR(pos().x, GetParam().expected, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenLoops,
                         ::testing::Values(LoopCase{"none_after_end", "none", 2.5, 1.0f},
                                           LoopCase{"loop_first_pass", "loop", 0.25, 0.25f},
                                           LoopCase{"loop_second_pass", "loop", 1.25, 0.25f},
                                           LoopCase{"pingpong_forward", "pingPong", 0.75, 0.75f},
                                           LoopCase{"pingpong_back", "pingPong", 1.25, 0.75f},
                                           LoopCase{"pingpong_third", "pingPong", 2.25, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, LoopingTweensNeverComplete) {
    auto* f = obj->addComponent<Finisher>();
    Tween::moveTo(obj, {{"x", 1}, {"time", 0.1}, {"loopType", "loop"}, {"oncomplete", "finished"}});
    // Two seconds are about twenty passes of 0.1 s, so a completion per pass would show up in the
    // count.
    world.seconds(2);
    EXPECT_EQ(f->done, 0);
    EXPECT_EQ(Tween::count(obj), 1u);
}

// Four scale tweens created together, 0.3 s each with delays 0, 0.3, 0.6, 0.9: they play one after
// another, and the last one's completion fires.
TEST_F(TweenTest, StaggeredScaleTweensPlayInTurnAndTheLastCompletes) {
    auto* f = obj->addComponent<Finisher>();
    const float sizes[] = {0.2f, 0.1f, 0.2f, 0.1f};
    // All four drive the same x and y scale. A waiting tween must therefore leave the channels
    // alone until its delay ends, or the newest would silence the earlier ones at creation.
    for (int i = 0; i < 4; ++i) {
        if (i < 3)
            Tween::scaleTo(obj, {{"x", sizes[i]}, {"y", sizes[i]}, {"time", 0.3}, {"delay", 0.3 * i}, {"easeType", "easeInBack"}});
        else
            Tween::scaleTo(obj, {{"x", sizes[i]}, {"y", sizes[i]}, {"time", 0.3}, {"delay", 0.3 * i}, {"easeType", "easeInBack"},
                                 {"oncomplete", "finished"}, {"oncompletetarget", Tween::target(obj)}});
    }
    world.seconds(0.3 + 1e-3);
    EXPECT_NEAR(obj->transform().localScale().x, 0.2f, 0.02f);
    world.seconds(0.3);
    EXPECT_NEAR(obj->transform().localScale().x, 0.1f, 0.02f);
    // Brings the total to 1.301 s, past the last end at 0.9 + 0.3 = 1.2 s.
    world.seconds(0.7);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 0.1f);
    EXPECT_FLOAT_EQ(obj->transform().localScale().z, 1.0f);
    EXPECT_EQ(f->done, 1);
}

TEST_F(TweenTest, MoveToRestartedEveryFrameConvergesSmoothly) {
    auto* f = obj->addComponent<Finisher>();
    float last = 0;
    float biggestStep = 0;
    for (int i = 0; i < 240; ++i) {
        // Each restart begins at the current x with a full second to go, so a frame covers a small
        // share of the remaining distance. With frames of 1/60 s the first step is 10 / 60 =
        // 0.167, and later ones shrink.
        Tween::moveTo(obj, {{"x", 10}, {"time", 1}, {"easeType", "linear"}, {"oncomplete", "finished"}});
        world.frame();
        const float x = pos().x;
        EXPECT_GE(x, last);
        biggestStep = std::max(biggestStep, x - last);
        last = x;
    }
    EXPECT_EQ(Tween::count(obj), 1u); // each new one took the older one's channel
    EXPECT_LT(biggestStep, 0.2f);
    EXPECT_GT(last, 9.0f);
    EXPECT_EQ(f->done, 0); // the replaced ones ended silently and the last one is still running
}

TEST_F(TweenTest, MoveTosOnDifferentAxesBothRun) {
    Tween::moveTo(obj, {{"x", 2}, {"time", 1}});
    Tween::moveTo(obj, {{"y", 3}, {"time", 1}});
    world.seconds(1.1);
    EXPECT_EQ(pos(), glm::vec3(2, 3, 0));
}

TEST_F(TweenTest, NewerTweenTakesOnlyTheSharedChannel) {
    auto* f = obj->addComponent<Finisher>();
    Tween::moveTo(obj, {{"position", glm::vec3(4, 4, 0)}, {"time", 1}, {"oncomplete", "finished"}});
    world.seconds(0.5);
    Tween::moveTo(obj, {{"x", -1}, {"time", 0.2}});
    world.seconds(1);
    // The older tween ends after the newer one, so if it still wrote x, the result would be 4 and
    // not -1.
    EXPECT_EQ(pos(), glm::vec3(-1, 4, 0));
    EXPECT_EQ(f->done, 1); // the older tween kept y and completed
}

TEST_F(TweenTest, MoveByAndRotateToDefaults) {
    obj->transform().setPosition({0, 2, 0});
    Tween::moveBy(obj, {{"y", -5}, {"time", 1}, {"easeType", "easeInBack"}});
    Tween::rotateTo(obj, {{"x", -90}, {"time", 0.8}});
    world.seconds(1.1);
    EXPECT_NEAR(pos().y, -3, 1e-5f);
    const glm::vec3 e = obj->transform().eulerAngles();
    // The angle set as -90 reads back as its equivalent, 270.
    EXPECT_NEAR(e.x, 270, 1e-3f);
}

TEST_F(TweenTest, DestroyedObjectEndsItsTweensSilently) {
    obj->addComponent<Finisher>();
    SceneObject* watcher = world.object("Watcher");
    watcher->addComponent<Finisher>();
    // The counter is global and keeps its value from earlier tests in the same process.
    allFinished = 0;
    Tween::moveTo(obj, {{"x", 1}, {"time", 0.5}, {"oncomplete", "finished"}});
    // Here the animated object survives and only the completion target is destroyed. The watcher
    // has a Finisher too, so a fallback to the tween's own object would be counted.
    Tween::moveTo(watcher, {{"x", 1}, {"time", 0.5}, {"oncomplete", "finished"}, {"oncompletetarget", Tween::target(obj)}});
    world.frame();
    SceneObject::destroy(obj);
    world.seconds(1);
    EXPECT_EQ(allFinished, 0);
    EXPECT_EQ(Tween::count(), 0u);
}

TEST_F(TweenTest, SceneLoadClearsTweensOfDestroyedObjects) {
    world.scene("Next", [] {});
    Tween::moveTo(obj, {{"x", 1}, {"time", 5}});
    world.frame();
    engine::SceneManager::load("Next");
    // The load is requested above and carried out in this frame. Five seconds of tween cannot run
    // out in two frames, so an empty count comes from the scene change.
    world.frame();
    EXPECT_EQ(Tween::count(), 0u);
}

TEST_F(TweenTest, BadArgumentsAreLoggedAndNothingRuns) {
    EXPECT_EQ(Tween::moveTo(obj, {{"x", 1}, {"easeType", "wobbly"}}), 0u);
    // A time without any scale value leaves nothing to animate, so the call is refused and returns
    // 0, as for a bad argument or a null object.
    EXPECT_EQ(Tween::scaleTo(obj, {{"time", 1}}), 0u);
    EXPECT_EQ(Tween::moveTo(nullptr, {{"x", 1}}), 0u);
    EXPECT_EQ(world.log.count("wobbly"), 1u);
    EXPECT_EQ(Tween::count(), 0u);
}

} // namespace
