/*
 * Pins down the order in which the engine calls component hooks, and when scene loads, activation
 * and destruction take effect. Probes append each hook they receive to one shared list, and the
 * tests compare that list, joined into a string, with the expected order. Within a frame the order
 * is ready, physics, frame, routines, late, then destruction and scene loads. Most expected
 * strings depend on the list being cleared just before the step under test.
 */
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::SceneObject;
using probe::Probe;

namespace {

// The call list outlives a single test, so it is emptied before each one. The world starts in a
// scene named "Test".
struct LifecycleTest : ::testing::Test {
    LifecycleTest() {
        probe::registerTypes();
        probe::calls.clear();
    }
    testing_support::TestWorld world;
};

// A scene whose objects are created with their components: every onCreate/onEnabled before any onReady,
// in file order; frames only after onReady.
TEST_F(LifecycleTest, LoadRunsEveryCreateBeforeAnyReady) {
    world.scene("Two", [] {
        SceneObject* a = SceneObject::create("A");
        probe::make(a, "a");
        SceneObject* b = SceneObject::create("B", a);
        probe::make(b, "b");
        SceneObject* hidden = SceneObject::create("Hidden");
        hidden->setActive(false);
        probe::make(hidden, "h");
    });
    ASSERT_TRUE(world.loadNow("Two"));
    // Each component gets create and enabled together before the next one is created. The hidden
    // object's probe is absent, and no ready has run yet.
    EXPECT_EQ(probe::joined(), "a.create a.enabled b.create b.enabled");
    probe::calls.clear();
    world.frame();
    EXPECT_EQ(probe::joined(), "a.ready b.ready a.frame b.frame a.late b.late");
    // The inactive object gets onCreate only when first activated.
    probe::calls.clear();
    SceneObject* hidden = SceneObject::findIncludingInactive("Hidden");
    ASSERT_NE(hidden, nullptr);
    hidden->setActive(true);
    EXPECT_EQ(probe::joined(), "h.create h.enabled");
}

// The frame order across frames with 0, 1 and 2 fixed steps, including a component activated from a
// routine and a load while the fixed-step accumulator holds a remainder.
struct StepCase {
    double frameStep;
    const char* expected;
};

class FrameOrderTest : public LifecycleTest, public ::testing::WithParamInterface<StepCase> {};

// The value given to setFixedStep is the time one frame adds, not the length of a physics step.
TEST_P(FrameOrderTest, FixedStepsPerFrame) {
    world.engine.setFixedStep(GetParam().frameStep);
    probe::make(world.object("P"), "p");
    probe::calls.clear();
    world.frame();
    EXPECT_EQ(probe::joined(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, FrameOrderTest,
                         ::testing::Values(StepCase{0.01, "p.ready p.frame p.late"},
                                           StepCase{0.02, "p.ready p.physics p.frame p.late"},
                                           StepCase{0.04, "p.ready p.physics p.physics p.frame p.late"}));

// Holds a Ref across the wait, because the target may be destroyed before the routine resumes; the
// check then skips it.
engine::Routine activateLater(SceneObject* target) {
    engine::Ref<SceneObject> ref(target);
    co_await engine::nextFrame();
    if (ref) ref->setActive(true);
}

TEST_F(LifecycleTest, ComponentActivatedFromARoutineStartsNextFrameBeforeItsFirstStep) {
    SceneObject* host = world.object("Host");
    Probe* h = probe::make(host, "host");
    SceneObject* late = world.object("Late");
    late->setActive(false);
    probe::make(late, "late");
    // Gets the host's ready out of the way, so that it does not appear in the lists below.
    world.frame();
    h->startRoutine(activateLater(late));
    probe::calls.clear();
    world.engine.setFixedStep(0.02);
    world.frame(); // the routine activates Late in step 8: create and enable there, ready next frame
    // Late is created after the frame pass and before the late pass, yet gets no late hook, as it
    // is not ready.
    EXPECT_EQ(probe::joined(), "host.physics host.frame late.create late.enabled host.late");
    probe::calls.clear();
    world.frame();
    EXPECT_EQ(probe::joined(), "late.ready host.physics late.physics host.frame late.frame host.late late.late");
}

TEST_F(LifecycleTest, LoadWithARemainderInTheAccumulatorKeepsTheRemainder) {
    // Each frame adds 0.015 s towards steps of 0.02 s, so time is left over when the load happens.
    world.engine.setFixedStep(0.015);
    world.scene("Next", [] { probe::make(SceneObject::create("N"), "n"); });
    probe::make(world.object("Old"), "old");
    world.frame(); // accumulator 0.015: no step
    engine::SceneManager::load("Next");
    probe::calls.clear();
    world.frame(); // 0.030: one step, then the load at the end of the frame (remainder 0.010)
    EXPECT_EQ(probe::joined(), "old.physics old.frame old.late old.disabled old.destroyed n.create n.enabled");
    probe::calls.clear();
    world.frame(); // 0.025: one step, and the new component is ready before it
    // The physics step proves that the 0.010 s was kept: 0.015 s alone would not be enough for
    // one.
    EXPECT_EQ(probe::joined(), "n.ready n.physics n.frame n.late");
    EXPECT_EQ(engine::SceneManager::activeName(), "Next");
}

TEST_F(LifecycleTest, NoPhysicsStepBeforeReady) {
    world.engine.setFixedStep(0.02);
    Probe* a = probe::make(world.object("A"), "a");
    // b is enabled during a's physics step: it must get onReady (second start pass) before any step.
    SceneObject* bObj = world.object("B");
    Probe* b = probe::make(bObj, "b");
    // Disabled before the first frame, so the first start pass leaves it out.
    b->setEnabled(false);
    a->onPhysicsDo = [b](Probe&) { b->setEnabled(true); };
    probe::calls.clear();
    world.frame();
    // b is enabled while the frame's one step is already running, so it gets ready and frame but
    // no physics.
    EXPECT_EQ(probe::joined(), "a.ready a.physics b.enabled b.ready a.frame b.frame a.late b.late");
}

TEST_F(LifecycleTest, DisabledDuringAPassGetsNothingMoreInThatPass) {
    Probe* a = probe::make(world.object("A"), "a");
    Probe* b = probe::make(world.object("B"), "b");
    Probe* c = probe::make(world.object("C"), "c");
    // a comes first in the pass, so b and c have not had their frame hook when they are switched
    // off.
    a->onFrameDo = [b, c](Probe&) {
        b->setEnabled(false);
        SceneObject::destroy(&c->sceneObject());
    };
    probe::calls.clear();
    world.frame();
    // Disabling reports at once, in the middle of the pass. Destroying silences c straight away,
    // but its disabled and destroyed hooks wait until after the late pass.
    EXPECT_EQ(probe::joined(), "a.ready b.ready c.ready a.frame b.disabled a.late c.disabled c.destroyed");
}

TEST_F(LifecycleTest, DestroyThenFindInTheSameFrame) {
    SceneObject* a = world.object("Target");
    world.object("Child", a);
    SceneObject::destroy(a);
    // No frame has run since the destroy, so lookups must skip an object that is marked but not
    // yet removed.
    EXPECT_EQ(SceneObject::find("Target"), nullptr);
    EXPECT_EQ(SceneObject::find("Target/Child"), nullptr);
    SceneObject::destroy(a); // destroying a gone object does nothing
    world.frame();
}

TEST_F(LifecycleTest, DestroyedChildLeavesItsParentAtOnce) {
    SceneObject* parent = world.object("P");
    world.object("A", parent);
    SceneObject* b = world.object("B", parent);
    SceneObject::destroy(parent->child(0));
    // Checked without running a frame: the parent's list closes up at once, and B moves to index
    // 0.
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->child(0), b);
}

TEST_F(LifecycleTest, DuplicateDestroyedInOnCreateGetsNoFurtherHook) {
    SceneObject* dup = world.object("Dup");
    dup->setActive(false);
    Probe* p = probe::make(dup, "dup");
    // Set while the object is inactive, because create runs inside setActive below and would
    // otherwise miss it.
    p->onCreateDo = [](Probe& self) { SceneObject::destroy(&self.sceneObject()); };
    dup->setActive(true);
    world.frame(3);
    // No enabled, so no matching disabled either, and three more frames add nothing.
    EXPECT_EQ(probe::joined(), "dup.create dup.destroyed");
}

TEST_F(LifecycleTest, LoadRequestedMidFrameAppliesAtTheEndAndFirstRequestWins) {
    world.scene("First", [] { SceneObject::create("F"); });
    world.scene("Second", [] { SceneObject::create("S"); });
    Probe* p = probe::make(world.object("Old"), "old");
    p->onFrameDo = [](Probe&) {
        engine::SceneManager::load("First");
        // A request does not switch scenes on the spot; the old one stays active until the frame
        // ends.
        EXPECT_EQ(engine::SceneManager::activeName(), "Test");
        engine::SceneManager::load("Second");
        engine::SceneManager::load("Nowhere");
    };
    world.frame();
    EXPECT_EQ(engine::SceneManager::activeName(), "First");
    EXPECT_NE(SceneObject::find("F"), nullptr);
    EXPECT_EQ(SceneObject::find("Old"), nullptr);
    // An unknown name is reported even though another load is already waiting.
    EXPECT_EQ(world.log.count("Nowhere"), 1u);
}

TEST_F(LifecycleTest, AsyncLoadCompletesAtTheEndOfTheNextFrame) {
    world.scene("Later", [] {});
    Probe* p = probe::make(world.object("Asker"), "asker");
    p->onFrameDo = [](Probe& self) {
        // Asks just once; without the check the second frame would send another request.
        if (self.frames == 1) engine::SceneManager::loadAsync("Later");
    };
    world.frame();
    // Unlike a plain load, the asynchronous one is still pending when the frame that asked for it
    // ends.
    EXPECT_TRUE(engine::SceneManager::isLoadPending());
    EXPECT_EQ(engine::SceneManager::activeName(), "Test");
    world.frame();
    EXPECT_EQ(engine::SceneManager::activeName(), "Later");
    EXPECT_FALSE(engine::SceneManager::isLoadPending());
}

TEST_F(LifecycleTest, PersistentObjectsSurviveLoadsAndAreFoundFirst) {
    world.scene("Other", [] { SceneObject::create("Manager"); });
    SceneObject* m = world.object("Manager");
    m->keepAcrossScenes();
    ASSERT_TRUE(world.loadNow("Other"));
    // Two objects named "Manager" exist now, and the one kept from the old scene must win.
    EXPECT_EQ(SceneObject::find("Manager"), m);
    EXPECT_TRUE(m->persistent());
}

TEST_F(LifecycleTest, FailedLoadKeepsTheCurrentScene) {
    world.scene("Broken", [] {
        SceneObject::create("Half");
        // Thrown after an object has been made, so the load has something half built to discard.
        throw std::runtime_error("bad file");
    });
    SceneObject* keep = world.object("Keep");
    // The exception is turned into a false result and does not reach the caller.
    EXPECT_FALSE(world.loadNow("Broken"));
    EXPECT_EQ(SceneObject::find("Keep"), keep);
    EXPECT_EQ(SceneObject::find("Half"), nullptr);
    EXPECT_EQ(engine::SceneManager::activeName(), "Test");
}

TEST_F(LifecycleTest, FindsByNamePathTagAndActivity) {
    SceneObject* root = world.object("HUD");
    SceneObject* canvas = world.object("Canvas", root);
    SceneObject* fire = world.object("Fire", canvas);
    fire->tag = "Button";
    canvas->setActive(false);
    EXPECT_EQ(SceneObject::find("HUD/Canvas/Fire"), fire); // paths find inactive objects
    EXPECT_EQ(SceneObject::find("Fire"), nullptr);         // names only active ones
    EXPECT_EQ(SceneObject::findIncludingInactive("Fire"), fire);
    // Fire's own flag is still on, but an inactive parent hides it from the tag search too.
    EXPECT_EQ(SceneObject::findWithTag("Button"), nullptr);
    canvas->setActive(true);
    EXPECT_EQ(SceneObject::findWithTag("Button"), fire);
    EXPECT_EQ(fire->path(), "HUD/Canvas/Fire");
    // Requires activeSelf to be true: switching the parent off and on has not touched the object's
    // own flag.
    EXPECT_FALSE(fire->activeSelf() == false);
}

} // namespace
