/*
 * Plays animation clips and controllers in a small test world and reads the outcome from the
 * object's transform, the counts in Shooter and the captured log. Clips are mostly parsed from
 * inline JSON and registered under a resource path, which is how controllers refer to them. Tests
 * step the world by frames or seconds, so expected values are worked out from clip time, with a
 * tolerance where the frame length blurs the exact moment.
 */
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/anim/JsonTree.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using engine::AnimationClipAsset;
using engine::ClipAnimation;
using engine::Ref;
using engine::Resources;
using engine::SceneObject;

namespace {

/// Receives animation events.
class Shooter : public engine::Component {
public:
    int shots = 0;
    int lastArg = 0;
    void shoot() { ++shots; }
    void mark(int v) { lastArg = v; }
    // Clip events name their method as text, and this table is what makes the two methods
    // reachable that way. mark receives the event's "arg", shoot takes none.
    static void methods(engine::MethodTable<Shooter>& t) {
        METHOD(t, shoot);
        METHOD(t, mark);
    }
};

// The clip's name is the part after the last slash, so "Gun/GunAnimation" is played as
// "GunAnimation". Without a slash rfind gives npos, adding 1 wraps to 0, and the whole path
// becomes the name.
Ref<AnimationClipAsset> addClip(const std::string& path, const std::string& json) {
    const std::size_t slash = path.rfind('/');
    return Resources::add<AnimationClipAsset>(path, AnimationClipAsset::parse(json, path, path.substr(slash + 1)));
}

struct AnimationTest : ::testing::Test {
    AnimationTest() {
        engine::TypeRegistry::instance().add<Shooter>("AnimShooter");
        obj = world.object("Gun");
        shooter = obj->addComponent<Shooter>();
    }
    // Resources are static and would leak into the next test. This body runs before the members
    // are destroyed, so the world still exists while they are cleared.
    ~AnimationTest() override { Resources::clear(); }
    // Nothing plays yet when this returns. The first frame runs onReady, so a test can still set
    // the speed or the clip list in between.
    ClipAnimation* animate(Ref<AnimationClipAsset> clip, bool autoPlay = true) {
        auto* a = obj->addComponent<ClipAnimation>();
        a->clip = clip;
        a->playAutomatically = autoPlay;
        return a;
    }
    testing_support::TestWorld world;
    SceneObject* obj;
    Shooter* shooter;
};

// A 0.1 s looping clip with one event per pass: at 1.5x speed, 2 s give 30 passes, one event each,
// whatever the frame length.
struct PassCase {
    const char* name;
    double frameStep;
};
class EventsPerPass : public AnimationTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(EventsPerPass, FireOncePerPassEvenWhenAFrameSpansSeveral) {
    world.engine.setFixedStep(GetParam().frameStep);
    auto* a = animate(addClip("Gun/GunAnimation", R"({"wrapMode": "loop", "length": 0.1,
        "events": [{"time": 0.05, "method": "shoot"}]})"));
    a->setSpeed("GunAnimation", 1.5f);
    const double start = engine::Time::gameTime();
    world.seconds(2.0); // the first frame plays it (onReady) and advances it
    // The expected count is built from the game time that really passed, since the wait ends on a
    // whole frame. For exactly 2 s the clip time is 3.0, (3.0 - 0.05) / 0.1 is 29.5, floored to
    // 29, and 1 for the first event makes 30. The 1e-9 keeps an event that falls right on the end
    // from being lost to rounding.
    const double clipTime = (engine::Time::gameTime() - start) * 1.5;
    // Events at 0.05, 0.15, 0.25, ... seconds of clip time.
    EXPECT_EQ(shooter->shots, static_cast<int>(std::floor((clipTime - 0.05) / 0.1 + 1e-9)) + 1);
    // Holds the formula itself to a fixed figure, so a clock that barely moved cannot make both
    // sides agree on a small number.
    EXPECT_NEAR(shooter->shots, 30, 1);
}

// The longer frames are the hard cases: 0.25 s at 1.5x is 0.375 s of clip time, or 3.75 passes in
// one frame, and half a second is 7.5 passes. The case names use only letters, digits and
// underscores because GoogleTest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(Cases, EventsPerPass,
                         ::testing::Values(PassCase{"frames_60_per_s", 1.0 / 60}, PassCase{"frames_4_per_s", 0.25},
                                           PassCase{"one_frame_of_half_a_second", 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The clip gives neither a wrap mode nor a length, so this also pins the defaults: it plays once
// and is over soon after its last key at 0.5 s.
TEST_F(AnimationTest, OnceClipFiresEventsOnceKeepsTheLastPoseAndStops) {
    auto* a = animate(addClip("Gun/Recoil", R"({"curves": [{"property": "position.z", "keys": [[0, 0], [0.5, -1]]}],
        "events": [{"time": 0, "method": "mark", "arg": 7}, {"time": 0.5, "method": "shoot"}]})"));
    world.frame();
    EXPECT_TRUE(a->isPlaying("Recoil"));
    // An event at time 0 must fire on the very first frame, though no clip time lies before it.
    EXPECT_EQ(shooter->lastArg, 7);
    world.seconds(0.25);
    // The curve falls by 1 in 0.5 s, so a quarter second gives -0.5. The tolerance of 0.05 is
    // worth 0.025 s of play, room for the frame that was run before.
    EXPECT_NEAR(obj->transform().localPosition().z, -0.5f, 0.05f);
    world.seconds(1);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(shooter->shots, 1);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().z, -1);
}

// One wrap mode with the moment to look at, in seconds after the first frame, and the position and
// playing state expected there.
struct WrapCase {
    const char* name;
    const char* mode;
    double at;
    float z;
    bool playing;
};
class WrapModes : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapModes, SampleByWrapMode) {
    auto* a = animate(addClip("Anim/W", std::string(R"({"wrapMode": ")") + GetParam().mode +
                                             R"(", "curves": [{"property": "position.z", "keys": [[0, 0], [1, 1]]}]})"));
    world.frame();
    world.seconds(GetParam().at);
    EXPECT_NEAR(obj->transform().localPosition().z, GetParam().z, 0.03f);
    EXPECT_EQ(a->isPlaying("W"), GetParam().playing);
}

// The curve rises from 0 to 1 in one second. At 1.25 s the loop is 0.25 into its second pass,
// while ping-pong is on its way back at 2 - 1.25 = 0.75. Once and clamp both rest at 1 and differ
// only in whether the clip still counts as playing.
INSTANTIATE_TEST_SUITE_P(Cases, WrapModes,
                         ::testing::Values(WrapCase{"once", "once", 1.5, 1.0f, false},
                                           WrapCase{"clamp_holds_and_plays", "clamp", 1.5, 1.0f, true},
                                           WrapCase{"loop", "loop", 1.25, 0.25f, true},
                                           WrapCase{"pingpong_back", "pingPong", 1.25, 0.75f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, EventsRunOnGameTimeInSlowMotionAndHoldAtZero) {
    animate(addClip("Intro/Brief", R"({"length": 1, "events": [{"time": 1, "method": "shoot"}]})"));
    world.frame();
    engine::Time::setTimeScale(0);
    // With the scale at 0 these three seconds add no game time, so the clip stands still however
    // many frames run.
    world.seconds(3);
    EXPECT_EQ(shooter->shots, 0);
    engine::Time::setTimeScale(0.25f);
    // At quarter speed 3.9 s make 0.975 s of clip time, just short of the event at 1; another 0.2
    // s bring it to 1.025. The gap of 0.025 s also has to hold the frame played before the pause.
    world.seconds(3.9);
    EXPECT_EQ(shooter->shots, 0);
    world.seconds(0.2);
    EXPECT_EQ(shooter->shots, 1);
}

TEST_F(AnimationTest, PlayStopCrossFadeByName) {
    // Both curves are constant, x at 1 for Walk and at 3 for Run, so the position shows the blend
    // weights directly, whatever point either clip has reached.
    auto walk = addClip("Man/Walk", R"({"wrapMode": "loop", "curves": [{"property": "position.x", "keys": [[0, 1], [1, 1]]}]})");
    auto run = addClip("Man/Run", R"({"wrapMode": "loop", "curves": [{"property": "position.x", "keys": [[0, 3], [1, 3]]}]})");
    auto* a = animate(walk, false);
    a->clips = {walk, run};
    world.frame();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(a->play("Walk"));
    world.frame();
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 1);
    a->crossFade("Run", 0.5f);
    // Halfway through the half-second fade each clip weighs 0.5, and 1 * 0.5 + 3 * 0.5 is 2. Walk
    // still counts as playing until the fade is over.
    world.seconds(0.25);
    EXPECT_NEAR(obj->transform().localPosition().x, 2, 0.1f);
    EXPECT_TRUE(a->isPlaying("Walk"));
    world.seconds(0.5);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 3);
    EXPECT_FALSE(a->isPlaying("Walk"));
    a->stop();
    EXPECT_FALSE(a->isPlaying());
    // A name that is not in the clip list is refused with false and logged, without an exception.
    EXPECT_FALSE(a->play("Death"));
    EXPECT_EQ(world.log.count("no clip \"Death\""), 1u);
}

TEST_F(AnimationTest, StoppedAnimationFiresNoEventsEvenOverALongFrame) {
    auto* a = animate(addClip("Gun/Burst", R"({"wrapMode": "loop", "length": 0.1,
        "events": [{"time": 0.02, "method": "shoot"}, {"time": 0.04, "method": "shoot"}]})"));
    world.frame();
    // The frame before may already have fired events, so the count starts again from the stop.
    shooter->shots = 0;
    a->stop();
    // One frame now spans ten passes of the clip, which would be twenty events if a stopped
    // animation still advanced.
    world.engine.setFixedStep(1.0);
    world.frame();
    EXPECT_EQ(shooter->shots, 0);
}

TEST_F(AnimationTest, ChildPathsActiveFlagAndComponentFields) {
    SceneObject* flash = world.object("Flash", obj);
    // A curve without a path animates the object that holds the animation, and one with a path a
    // child below it. The last curve shows that a component's bool field can be driven by numbers,
    // 1 for true and 0 for false.
    animate(addClip("Gun/Flash", R"({"curves": [
        {"path": "Flash", "property": "active", "keys": [[0, 1], [0.5, 0]]},
        {"path": "Flash", "property": "scale.y", "keys": [[0, 1], [1, 3]]},
        {"property": "ClipAnimation.playAutomatically", "keys": [[0, 1], [0.2, 0]]}]})"));
    world.frame();
    EXPECT_TRUE(flash->activeSelf());
    world.seconds(0.6);
    EXPECT_FALSE(flash->activeSelf());
    // The scale is 1 + 2 * 0.6 = 2.2, beyond the 2.0 it had when the child went inactive at 0.5 s.
    // So an inactive child is still animated, and clearing playAutomatically does not stop a clip
    // that is running.
    EXPECT_NEAR(flash->transform().localScale().y, 2.2f, 0.1f);
    EXPECT_FALSE(obj->getComponent<ClipAnimation>()->playAutomatically);
}

TEST(AnimationFiles, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Every text puts its mistake on a known line. For the duplicate key that is the second
    // occurrence, and for the cut-off document the line on which the text ends.
    const Case cases[] = {
        {"{\n  \"wrapMode\": \"sideways\"\n}", "clip.json:2: \"wrapMode\""},
        {"{\n \"curves\": [\n  {\"property\": \"colour.q.r\", \"keys\": [[0, 1]]}\n ]\n}", "clip.json:3: unknown property"},
        {"{\n\n \"events\": [{\"time\": 1}]\n}", "clip.json:3: an event needs a \"method\""},
        {"{\n \"length\": 1,\n \"length\": 2\n}", "clip.json:3: duplicate key \"length\""},
        {"{\n \"curves\": [\n", "clip.json:3: unexpected end of the document"},
    };
    for (const Case& c : cases) {
        try {
            AnimationClipAsset::parse(c.text, "clip.json", "clip");
            // Reached only if parse returned without throwing, which means the damaged text was
            // accepted.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AnimationFiles, LoadedByResourcePathAndMissingOrDamagedGiveNothing) {
    testing_support::TestWorld world;
    services_test::TempDir dir;
    std::filesystem::create_directories(dir.path / "animations/Gun");
    std::ofstream(dir.path / "animations/Gun/Fire.json") << R"({"wrapMode": "loop", "length": 0.2})";
    std::ofstream(dir.path / "animations/Gun/Bad.json") << "{\n  \"length\": \"long\"\n}";
    std::ofstream(dir.path / "animations/Gun/Turret.controller.json")
        << R"({"parameters": [{"name": "Fire", "type": "trigger"}], "states": [{"name": "Idle"}, {"name": "Fire", "clip": "Gun/Fire"}],
              "transitions": [{"from": "Idle", "to": "Fire", "conditions": [{"param": "Fire"}]}]})";
    // The search roots are static, so they are kept here and put back at the end for the tests
    // that follow.
    const auto roots = Resources::roots();
    Resources::setRoots({dir.path.string()});
    auto fire = Resources::load<AnimationClipAsset>("Gun/Fire");
    ASSERT_TRUE(fire.exists());
    EXPECT_EQ(fire->name, "Fire");
    EXPECT_EQ(fire->wrapMode, engine::WrapMode::Loop);
    // A damaged file gives an empty reference, as a missing one does; the difference is the log
    // entry with its path and line.
    EXPECT_FALSE(Resources::load<AnimationClipAsset>("Gun/Bad").exists());
    EXPECT_EQ(world.log.count("animations/Gun/Bad.json:2: \"length\" must be a number"), 1u);
    EXPECT_FALSE(Resources::load<AnimationClipAsset>("Gun/None").exists());
    auto ctrl = Resources::load<engine::AnimationControllerAsset>("Gun/Turret");
    ASSERT_TRUE(ctrl.exists());
    // The controller names its clip by resource path and must end up with the asset that the
    // direct load returned.
    EXPECT_EQ(ctrl->states[1].clip, fire);
    Resources::setRoots(roots);
    Resources::clear();
}

struct ControllerTest : AnimationTest {
    // Builds a three-state machine. The trigger leads to Demo from any state, the bool moves
    // between Idle and Firing in both directions, and Demo has no condition but an exit time, so
    // it returns to Idle by itself when its half-second clip has played through.
    engine::AnimationController* make() {
        addClip("Turret/Idle", R"({"wrapMode": "loop", "length": 1})");
        addClip("Turret/Firing", R"({"wrapMode": "loop", "length": 0.2, "events": [{"time": 0.1, "method": "shoot"}]})");
        addClip("Turret/Demo", R"({"length": 0.5, "events": [{"time": 0.25, "method": "mark", "arg": 9}]})");
        auto asset = engine::AnimationControllerAsset::parse(R"({
          "parameters": [{"name": "Firing", "type": "bool"}, {"name": "DemoFire", "type": "trigger"}],
          "states": [{"name": "Idle", "clip": "Turret/Idle"}, {"name": "Firing", "clip": "Turret/Firing"},
                     {"name": "Demo", "clip": "Turret/Demo"}],
          "transitions": [
            {"from": "any", "to": "Demo", "conditions": [{"param": "DemoFire"}]},
            {"from": "Idle", "to": "Firing", "conditions": [{"param": "Firing"}]},
            {"from": "Firing", "to": "Idle", "conditions": [{"param": "Firing", "equals": false}]},
            {"from": "Demo", "to": "Idle", "exitTime": 1}
          ]})", "turret.controller.json");
        auto* c = obj->addComponent<engine::AnimationController>();
        c->controller = Resources::add<engine::AnimationControllerAsset>("Turret/Turret", std::move(asset));
        return c;
    }
};

TEST_F(ControllerTest, BoolsAndTriggersDriveTransitions) {
    auto* c = make();
    world.frame();
    EXPECT_EQ(c->currentState(), "Idle");
    c->setBool("Firing", true);
    EXPECT_TRUE(c->getBool("Firing"));
    world.seconds(1);
    EXPECT_EQ(c->currentState(), "Firing");
    // One second of a 0.2 s loop is about five passes with one event each; the tolerance covers
    // the frame spent on the transition.
    EXPECT_NEAR(shooter->shots, 5, 1);
    c->setBool("Firing", false);
    world.frame();
    EXPECT_EQ(c->currentState(), "Idle");

    c->setTrigger("DemoFire");
    world.frame();
    EXPECT_EQ(c->currentState(), "Demo");
    world.frame();
    EXPECT_EQ(c->currentState(), "Demo"); // the trigger was used up
    // Longer than the demo clip's 0.5 s, so both its event at 0.25 s and its exit are behind when
    // the checks run.
    world.seconds(0.6);
    EXPECT_EQ(shooter->lastArg, 9);
    EXPECT_EQ(c->currentState(), "Idle"); // left at its exit time

    c->setTrigger("DemoFire");
    // The reset comes before any frame could look at the trigger, so no transition may follow.
    c->resetTrigger("DemoFire");
    world.frame();
    EXPECT_EQ(c->currentState(), "Idle");
}

TEST_F(ControllerTest, UnknownParametersAreLoggedOnceAndIgnored) {
    auto* c = make();
    c->setBool("Patrol", true);
    c->setBool("Patrol", true);
    c->setTrigger("Firing"); // a bool, not a trigger
    EXPECT_FALSE(c->getBool("Patrol"));
    // The count stays at one after two writes and one read of the same unknown name. A known name
    // used as the wrong kind is reported as well, with its own message.
    EXPECT_EQ(world.log.count("parameter \"Patrol\""), 1u);
    EXPECT_EQ(world.log.count("trigger parameter \"Firing\""), 1u);
}

} // namespace
