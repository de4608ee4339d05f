/*
 * Drives coroutines on a component through the test world and checks when they resume and what
 * stops them. Runner's routines leave traces in log and counter, which the cases read after
 * stepping frames or seconds. A routine runs up to its first co_await as soon as it is started, so
 * counts include one step before any frame. The parameterised suite starts one long count, applies
 * a stop action and compares the count afterwards.
 */
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::SceneObject;
using engine::Time;

namespace {

int lastCount = 0; // survives the Runner, for cases that destroy it

class Runner : public engine::Component {
public:
    std::vector<std::string> log;
    int counter = 0;

    engine::Routine gameWait(double s) {
        log.push_back("start");
        co_await engine::waitSeconds(s);
        log.push_back("game");
    }
    engine::Routine realWait(double s) {
        co_await engine::waitRealSeconds(s);
        log.push_back("real");
    }
    engine::Routine count(int times) {
        for (int i = 0; i < times; ++i) {
            // Bumped before the wait, so n increments need only n - 1 frames, and one more frame
            // lets the loop end.
            lastCount = ++counter;
            co_await engine::nextFrame();
        }
    }
    engine::Routine zeroWait() {
        co_await engine::waitSeconds(0);
        log.push_back("zero");
    }
    engine::Routine untilCounter(int n) {
        // The lambda captures this, so it reads the live counter each time it is checked rather
        // than a copy.
        co_await engine::waitUntil([this, n] { return counter >= n; });
        log.push_back("until");
    }
    engine::Routine throws() {
        co_await engine::nextFrame();
        throw std::runtime_error("boom");
    }
    engine::Routine parent() {
        engine::RoutineHandle child = startRoutine(count(3));
        co_await engine::waitFor(child);
        log.push_back("child done");
    }
    // Only these two can be started by name; the others are started by passing the Routine itself.
    static void methods(engine::MethodTable<Runner>& t) {
        ROUTINE(t, gameWait);
        ROUTINE(t, count);
    }
};

struct RoutineTest : ::testing::Test {
    RoutineTest() {
        engine::TypeRegistry::instance().add<Runner>("Runner");
        obj = world.object("R");
        r = obj->addComponent<Runner>();
    }
    testing_support::TestWorld world;
    SceneObject* obj;
    Runner* r;
};

TEST_F(RoutineTest, GameWaitHeldAtTimeScaleZeroWhileRealWaitRuns) {
    r->startRoutine(r->gameWait(0.5));
    r->startRoutine(r->realWait(0.5));
    EXPECT_EQ(r->log, (std::vector<std::string>{"start"})); // runs at once up to the first co_await
    // Game time stands still at scale 0, so one real second finishes the 0.5 s real wait and
    // leaves the game wait untouched.
    Time::setTimeScale(0);
    world.seconds(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"start", "real"}));
    Time::setTimeScale(1);
    world.seconds(0.6);
    EXPECT_EQ(r->log, (std::vector<std::string>{"start", "real", "game"}));
}

TEST_F(RoutineTest, ZeroSecondWaitYieldsToTheNextFrame) {
    r->startRoutine(r->zeroWait());
    EXPECT_TRUE(r->log.empty());
    world.frame();
    EXPECT_EQ(r->log, (std::vector<std::string>{"zero"}));
}

struct StopCase {
    const char* name;
    void (*act)(Runner&);
    // 3 when the action stops the routine at once, 8 when it lives on: 3 plus one for each of the
    // five later frames.
    int expectedCount;
};

class RoutineStop : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStop, StopsOnDestroyAndDeactivationNotOnDisable) {
    r->startRoutine(r->count(100));
    world.frame(2); // counter 3: one at start, one per frame
    GetParam().act(*r);
    world.frame(5);
    EXPECT_EQ(lastCount, GetParam().expectedCount);
}

// stop_by_name expects 8 because the test passes a Routine object to startRoutine, and stopping by
// name does not reach a routine that was not started by name.
INSTANTIATE_TEST_SUITE_P(Cases, RoutineStop,
                         ::testing::Values(
                             StopCase{"destroy", [](Runner& r) { SceneObject::destroy(&r.sceneObject()); }, 3},
                             StopCase{"deactivate", [](Runner& r) { r.sceneObject().setActive(false); }, 3},
                             StopCase{"disable", [](Runner& r) { r.setEnabled(false); }, 8},
                             StopCase{"stop_all", [](Runner& r) { r.stopAllRoutines(); }, 3},
                             StopCase{"stop_by_name", [](Runner& r) { r.stopRoutine("count"); }, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StartAndStopByNameWithArguments) {
    engine::RoutineHandle h = r->startRoutine("count", {engine::Value(10)});
    EXPECT_TRUE(h.running());
    world.frame(2);
    r->stopRoutine("count");
    EXPECT_FALSE(h.running());
    world.frame(3);
    EXPECT_EQ(r->counter, 3);
}

TEST_F(RoutineTest, ARoutineThatStartsAnotherAndWaitsForIt) {
    r->startRoutine(r->parent());
    // The child counts at the start and in frames 1 and 2, then ends in a later frame; five frames
    // leave room for the parent to resume.
    world.frame(5);
    EXPECT_EQ(r->counter, 3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"child done"}));
}

TEST_F(RoutineTest, WaitUntilResumesWhenThePredicateHolds) {
    r->startRoutine(r->untilCounter(3));
    world.frame(3);
    EXPECT_TRUE(r->log.empty());
    r->counter = 3;
    world.frame();
    EXPECT_EQ(r->log, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    r->startRoutine(r->throws());
    r->startRoutine(r->count(5));
    // count(5) reaches 5 after four frames and ends on the fifth, so after six both routines are
    // gone.
    world.frame(6);
    EXPECT_EQ(r->counter, 5);
    EXPECT_EQ(world.log.count("boom"), 1u);
    EXPECT_EQ(engine::routineCount(r), 0);
}

TEST_F(RoutineTest, NotStartedOnAnInactiveObject) {
    obj->setActive(false);
    EXPECT_FALSE(r->startRoutine(r->count(2)).running());
    EXPECT_EQ(engine::RoutineScheduler::liveCount(), 0);
}

} // namespace
