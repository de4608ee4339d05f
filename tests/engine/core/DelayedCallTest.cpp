/*
 * Tests calls scheduled by method name on a component: a test schedules them on a Probe, steps the
 * world, and counts the "p.ping" entries in the probe's shared call list. Delays run on game time,
 * so the time scale stretches or stops them. A separate component covers a call that schedules
 * another one while it runs.
 */
#include "engine/core/DelayedCalls.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::SceneObject;
using engine::Time;
using probe::Probe;

namespace {

struct DelayedCallTest : ::testing::Test {
    DelayedCallTest() {
        probe::registerTypes();
        p = probe::make(world.object("P"), "p");
        world.frame();
        // The frame above lets the probe get its first hooks, which are dropped here so that tests
        // start from an empty list.
        probe::calls.clear();
    }
    int pings() const { return static_cast<int>(std::count(probe::calls.begin(), probe::calls.end(), "p.ping")); }
    testing_support::TestWorld world;
    Probe* p;
};

// Frames of 1/60 s: how many pings have run after each number of frames.
struct DueCase {
    const char* name;
    double delay;
    float timeScale;
    int frames;
    int expected;
};

class DelayedCallDue : public DelayedCallTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DelayedCallDue, RunsWhenDueOnGameTime) {
    Time::setTimeScale(GetParam().timeScale);
    p->callLater("ping", GetParam().delay);
    world.frame(GetParam().frames);
    EXPECT_EQ(pings(), GetParam().expected);
}

// 59 frames are 0.983 s, still short of a second, and 61 leave a frame for rounding. At scale 2,
// 31 frames make 1.03 s of game time. At scale 0 game time stands still, so 0.5 s never comes, yet
// a delay of 0 is already due.
INSTANTIATE_TEST_SUITE_P(Cases, DelayedCallDue,
                         ::testing::Values(DueCase{"zero_next_frame", 0, 1, 1, 1},
                                           DueCase{"zero_not_before", 0, 1, 0, 0},
                                           DueCase{"one_second_early", 1.0, 1, 59, 0},
                                           DueCase{"one_second_due", 1.0, 1, 61, 1},
                                           DueCase{"held_at_time_scale_0", 0.5, 0, 600, 0},
                                           DueCase{"zero_delay_at_scale_0", 0, 0, 1, 1},
                                           DueCase{"double_speed", 1.0, 2, 31, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelayedCallTest, RepeatingCancelAndPending) {
    p->callRepeating("ping", 0.1, 0.1);
    world.seconds(0.55);
    // Runs at 0.1, 0.2, 0.3, 0.4 and 0.5 s; the next would be at 0.6 s.
    EXPECT_EQ(pings(), 5);
    EXPECT_TRUE(p->isCallPending("ping"));
    p->cancelCall("ping");
    EXPECT_FALSE(p->isCallPending("ping"));
    world.seconds(1);
    EXPECT_EQ(pings(), 5);
}

TEST_F(DelayedCallTest, SeveralPendingCallsOfOneName) {
    p->callLater("ping", 0.1);
    p->callLater("ping", 0.2);
    world.seconds(0.3);
    // The second request adds to the first instead of replacing it.
    EXPECT_EQ(pings(), 2);
}

TEST_F(DelayedCallTest, UnknownNameIsLoggedAndNotScheduled) {
    p->callLater("noSuchMethod", 0.1);
    // Asked without a name, this covers any pending call of the component.
    EXPECT_FALSE(p->isCallPending());
    EXPECT_EQ(world.log.count("noSuchMethod"), 1u);
}

TEST_F(DelayedCallTest, TargetDestroyedBeforeDueIsDropped) {
    p->callLater("ping", 0.1);
    SceneObject::destroy(&p->sceneObject());
    world.seconds(0.5);
    EXPECT_EQ(pings(), 0);
}

// A component whose first method schedules its second with no delay, which shows whether a new
// call can slip into the pass that is already running.
class Chainer : public engine::Component {
public:
    int first = 0, second = 0;
    void one() {
        ++first;
        callLater("two", 0);
    }
    void two() { ++second; }
    // Calls are found by name, so a method has to be listed here to be schedulable.
    static void methods(engine::MethodTable<Chainer>& t) {
        METHOD(t, one);
        METHOD(t, two);
    }
};

TEST_F(DelayedCallTest, ACallSchedulingAnotherRunsItNextFrame) {
    // Registered before the first callLater, which looks the method name up.
    engine::TypeRegistry::instance().add<Chainer>("Chainer");
    auto* c = world.object("C")->addComponent<Chainer>();
    c->callLater("one", 0);
    world.frame();
    EXPECT_EQ(c->first, 1);
    EXPECT_EQ(c->second, 0);
    world.frame();
    EXPECT_EQ(c->second, 1);
}

} // namespace
