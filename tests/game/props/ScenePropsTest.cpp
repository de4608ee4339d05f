/*
 * Checks small scene behaviours by setting up their objects in a test world, stepping frames and
 * comparing the resulting state: a camera gliding between viewpoints, random flickers and blink
 * rates, a laser line, spinning, a panel toggle and a door. A common fixture fixes the time scale
 * and the random seed and clears the input, and two fixtures built on it add the viewpoints with
 * their weapon flags, and the door with its player. Keys go in through a helper that spends one
 * frame with the key down and one with it up. Behaviour that takes time is checked both before and
 * after the moment it should be finished.
 */
#include "engine/anim/AnimationController.h"
#include "engine/core/Random.h"
#include "engine/app/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineDrawer.h"
#include "engine/resources/Resources.h"
#include "engine/window/Keys.h"
#include "game/GameTypes.h"
#include "game/props/LaserBeam.h"
#include "game/props/LedBLink.h"
#include "game/props/ObjectRotation.h"
#include "game/props/StreetLightFlickerController.h"
#include "game/props/open_door.h"
#include "game/props/toggleHud.h"
#include "game/props/waypoints.h"
#include "game/weapons/WeaponsController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <set>

using engine::SceneObject;

namespace {

struct SceneProps : ::testing::Test {
    SceneProps() {
        game::registerGameTypes();
        engine::Time::setTimeScale(1.0f);
        // A fixed seed makes the random gaps, lights and blink rates repeat from run to run, so
        // the tests that expect every possible value to turn up don't depend on luck.
        engine::Random::seed(7);
        engine::Input::reset();
        // Input has to advance once per frame in the world's input phase, since press() relies on
        // frames to separate the key going down from its release.
        world.engine.addSystem(engine::Phase::Input, [] { engine::Input::beginFrame(); });
    }
    // Two frames pass in here, so an assertion after the call sees the state one frame after the
    // release, not the frame of the key press itself.
    void press(const char* key) {
        engine::Input::keyDown(engine::keyFromName(key));
        world.frame();
        engine::Input::keyUp(engine::keyFromName(key));
        world.frame();
    }
    testing_support::TestWorld world;
};

// --- multi-point mover ---

struct Mover : SceneProps {
    Mover() {
        flags = world.object("Weapons")->addComponent<game::WeaponsController>();
        cam = world.object("Camera")->addComponent<game::waypoints>();
        // Viewpoint n stands at x = 10n and y = 1, so index 5 is at (50, 1, 0). The camera starts
        // at the origin, which is none of these places, so an arrival can be told from standing
        // still.
        for (int n = 0; n < 11; ++n) {
            SceneObject* p = world.object("View" + std::to_string(n));
            p->transform().setPosition({static_cast<float>(n) * 10.0f, 1.0f, 0.0f});
            cam->positions.emplace_back(p);
        }
        cam->speed = 0.5f;
    }
    /// The names of the selection flags that are set.
    std::set<std::string> selected() const {
        std::set<std::string> out;
        const std::pair<const char*, bool> all[] = {
            {"atMissile", flags->atMissile}, {"atGuardian", flags->atGuardian}, {"atGatling", flags->atGatling},
            {"atDrone", flags->atDrone},     {"atFlame", flags->atFlame},       {"atFlak", flags->atFlak},
            {"atGrenade", flags->atGrenade}, {"atLaser", flags->atLaser},       {"atRockets", flags->atRockets},
            {"atLightning", flags->atLightning}, {"atCannon", flags->atCannon}};
        for (const auto& [name, on] : all)
            if (on) out.insert(name);
        return out;
    }
    game::WeaponsController* flags = nullptr;
    game::waypoints* cam = nullptr;
};

TEST_F(Mover, AtTheOriginWithNoOrderTheMissileIsSelected) {
    world.frame();
    EXPECT_EQ(selected(), std::set<std::string>{"atMissile"});
    EXPECT_FALSE(cam->CameraIsMoving);
    EXPECT_EQ(game::waypoints::instance.get(), cam);
}

TEST_F(Mover, EachOrderGlidesForAboutTwoSecondsThenSelectsItsWeapon) {
    struct Case {
        void (*order)(game::waypoints&);
        int index;
        const char* flag;
    };
    // The order methods count from one and the index from zero: changePosition3 gives i = 2 and
    // ends with atGatling. The cases run one after another on the same camera, so each glide
    // starts where the last one ended.
    const Case cases[] = {{[](game::waypoints& w) { w.changePosition3(); }, 2, "atGatling"},
                          {[](game::waypoints& w) { w.changePosition8(); }, 7, "atLaser"},
                          {[](game::waypoints& w) { w.changePosition11(); }, 10, "atCannon"}};
    world.frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        c.order(*cam);
        EXPECT_TRUE(cam->CameraIsMoving);
        EXPECT_EQ(cam->i, c.index);
        // At 1.8 seconds the camera must still be gliding with nothing selected, the previous
        // weapon included; the next 0.4 seconds take it to 2.2, past the end of the glide.
        world.seconds(1.8);
        EXPECT_TRUE(selected().empty());
        EXPECT_TRUE(cam->CameraIsMoving);
        world.seconds(0.4);
        EXPECT_EQ(selected(), std::set<std::string>{c.flag});
        EXPECT_FALSE(cam->CameraIsMoving);
        // The comparison is exact on purpose: the glide has to finish on the viewpoint itself, not
        // merely close to it.
        EXPECT_EQ(cam->transform().position(), cam->positions[static_cast<std::size_t>(c.index)]->transform().position());
        EXPECT_EQ(cam->finishedPos, cam->transform().position());
    }
}

TEST_F(Mover, OrderingTheViewpointItStandsAtKeepsItsWeaponSelected) {
    cam->changePosition2();
    world.seconds(2.5);
    ASSERT_EQ(selected(), std::set<std::string>{"atGuardian"});
    cam->changePosition2();
    // Elsewhere a glide clears the selection until it arrives. Here the flag is checked in every
    // one of 150 frames, about 2.5 seconds, because a single look at the end would miss a
    // selection that dropped out and came back.
    for (int f = 0; f < 150; ++f) {
        world.frame();
        ASSERT_EQ(selected(), std::set<std::string>{"atGuardian"}) << "frame " << f;
    }
}

TEST_F(Mover, ASecondOrderDuringAGlideWinsWithoutAFightOverTheObject) {
    cam->changePosition4();
    world.seconds(1.0);
    // The first glide, towards x = 30, is only about half done here. The final position must be
    // exactly the second target, index 5 at x = 50, so nothing of the first order may still be
    // moving the camera or selecting a weapon.
    cam->changePosition6();
    world.seconds(2.5);
    EXPECT_EQ(selected(), std::set<std::string>{"atFlak"});
    EXPECT_EQ(cam->transform().position(), glm::vec3(50, 1, 0));
}

TEST_F(Mover, AMissingViewpointEndsTheGlideWithoutCrashing) {
    // Three viewpoints leave indexes 0 to 2, while changePosition9 asks for index 8. The camera
    // must stay at the origin and something must be logged.
    cam->positions.resize(3);
    cam->changePosition9();
    world.seconds(1.0);
    EXPECT_EQ(cam->transform().position(), glm::vec3(0));
    EXPECT_FALSE(world.log.lines().empty());
}

// --- flicker and blink ---

engine::Ref<engine::AnimationControllerAsset> lightController() {
    static engine::Ref<engine::AnimationControllerAsset> c = engine::Resources::add<engine::AnimationControllerAsset>(
        "Tests/StreetLight", engine::AnimationControllerAsset::parse(
                                 R"({"parameters": [{"name": "On", "type": "trigger"}],
                                     "states": [{"name": "Idle"}, {"name": "Flicker"}],
                                     "transitions": [{"from": "Idle", "to": "Flicker", "conditions": [{"param": "On"}]}]})",
                                 "light.controller.json"));
    return c;
}

TEST_F(SceneProps, FlickersComeTwoThreeOrFourSecondsApartOnRandomLights) {
    auto* flicker = world.object("Lights")->addComponent<game::StreetLightFlickerController>();
    // The upper bound is exclusive and the gaps are whole seconds, so 2 and 5 allow 2, 3 and 4.
    flicker->FlickerTimeMin = 2;
    flicker->flickertimeMax = 5;
    std::vector<engine::AnimationController*> lights;
    for (int n = 0; n < 3; ++n) {
        auto* a = world.object("Light" + std::to_string(n))->addComponent<engine::AnimationController>();
        a->controller = lightController();
        lights.push_back(a);
        flicker->flickerList.emplace_back(a);
    }
    std::set<double> gaps;
    std::set<int> lit;
    double last = engine::Time::gameTime();
    // This is 3600 frames, one minute at 60 frames per second. With gaps of at most 4 seconds that
    // gives about 15 flickers or more, enough for each gap and each light to turn up.
    for (int f = 0; f < 60 * 60; ++f) {
        world.frame();
        for (int n = 0; n < 3; ++n) {
            if (lights[static_cast<std::size_t>(n)]->currentState() != "Flicker") continue;
            const double now = engine::Time::gameTime();
            // The flicker is noticed on a frame boundary, a little off the whole second, so the
            // gap is rounded before it goes into the set.
            gaps.insert(std::round(now - last));
            last = now;
            lit.insert(n);
            // The controller has no transition back from Flicker, so the light is returned to Idle
            // by hand; otherwise the same flicker would be counted again in the next frame.
            lights[static_cast<std::size_t>(n)]->play("Idle");
        }
    }
    EXPECT_EQ(gaps, (std::set<double>{2, 3, 4}));
    EXPECT_EQ(lit.size(), 3u);
}

TEST_F(SceneProps, AnEmptyFlickerListOnlyWaits) {
    auto* flicker = world.object("Lights")->addComponent<game::StreetLightFlickerController>();
    flicker->FlickerTimeMin = 1;
    flicker->flickertimeMax = 2;
    // The waits here are one second long, so several run out within five seconds, and each must
    // pass without a log line although there is no light to pick.
    world.seconds(5.0);
    EXPECT_TRUE(world.log.lines().empty());
}

TEST_F(SceneProps, BlinkRatesAreWholeNumbersBelowTheUpperBound) {
    std::set<float> rates;
    // Forty separate objects are used because the test reads one rate from each; the set then has
    // to hold both allowed values, 1 and 2, and never the upper bound 3.
    for (int n = 0; n < 40; ++n) {
        SceneObject* o = world.object("Led" + std::to_string(n));
        auto* anim = o->addComponent<engine::AnimationController>();
        auto* led = o->addComponent<game::LedBLink>();
        led->minBlinkTime = 1;
        led->maxBlinkTime = 3;
        world.frame();
        rates.insert(anim->speed);
    }
    EXPECT_EQ(rates, (std::set<float>{1.0f, 2.0f}));
}

// --- laser, spin, panel, door ---

TEST_F(SceneProps, TheLaserFollowsItsEndPoints) {
    auto* laser = world.object("Laser")->addComponent<game::LaserBeam>();
    SceneObject* from = world.object("From");
    // The end point is a child of the origin, so its world position is the origin's plus (0, 0,
    // 10). Moving only the parent to (-4, 0, 0) must then bring the line's end to (-4, 0, 10).
    SceneObject* to = world.object("To", from);
    SceneObject* beam = world.object("Beam");
    auto* line = beam->addComponent<engine::LineDrawer>();
    laser->LaserOrigin = from;
    laser->LaserEnd = to;
    laser->laserBeam = beam;
    from->transform().setPosition({1, 2, 3});
    to->transform().setLocalPosition({0, 0, 10});
    world.frame();
    EXPECT_EQ(line->getPosition(0), glm::vec3(1, 2, 3));
    EXPECT_EQ(line->getPosition(1), glm::vec3(1, 2, 13));
    from->transform().setPosition({-4, 0, 0});
    world.frame();
    EXPECT_EQ(line->getPosition(1), glm::vec3(-4, 0, 10));
}

TEST_F(SceneProps, SpinsAboutTheChosenOwnAxesXFirst) {
    struct Case {
        bool x, y, z;
    };
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, false, true},
                         Case{true, true, true}}) {
        SceneObject* o = world.object("Spinner");
        auto* spin = o->addComponent<game::ObjectRotation>();
        spin->speed = 90.0f;
        spin->x = c.x;
        spin->y = c.y;
        spin->z = c.z;
        world.frame();
        // One frame's turn: at 60 frames per second, 90 degrees per second comes to 1.5 degrees.
        const float d = 90.0f * engine::Time::frameTime();
        // Multiplying on the right turns about the object's own axes, in the order x, y, z. The
        // order matters as soon as two axes are chosen, because rotations about different axes
        // don't commute.
        glm::quat want(1, 0, 0, 0);
        if (c.x) want = want * glm::angleAxis(glm::radians(d), glm::vec3(1, 0, 0));
        if (c.y) want = want * glm::angleAxis(glm::radians(d), glm::vec3(0, 1, 0));
        if (c.z) want = want * glm::angleAxis(glm::radians(d), glm::vec3(0, 0, 1));
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(glm::abs(glm::dot(o->transform().localRotation(), want)), 1.0f, 1e-6f);
        SceneObject::destroy(o);
        world.frame();
    }
}

TEST_F(SceneProps, KeyXTogglesThePanelAndOtherChangesLastOneFrame) {
    SceneObject* panel = world.object("Panel");
    auto* hud = world.object("Toggle")->addComponent<game::toggleHud>();
    hud->Canvas = panel;
    world.frame();
    EXPECT_TRUE(panel->activeSelf());
    press("x");
    EXPECT_FALSE(panel->activeSelf());
    press("x");
    EXPECT_TRUE(panel->activeSelf());
    // The panel is switched off here without the key. The toggle keeps its own idea of whether the
    // panel is shown and must restore it within one frame.
    panel->setActive(false);
    world.frame();
    EXPECT_TRUE(panel->activeSelf());
}

struct Door : SceneProps {
    Door() {
        SceneObject* d = world.object("Door");
        auto* zone = d->addComponent<engine::BoxCollider>();
        zone->isTrigger = true;
        // The zone reaches 2 units from the door's centre along each axis, so a player at x = 50
        // is well outside and one at the origin is inside.
        zone->size = {4, 4, 4};
        door = d->addComponent<game::open_door>();
        player = world.object("Player");
        player->tag = "Player";
        player->addComponent<engine::BoxCollider>();
        player->addComponent<engine::RigidBody>()->isKinematic = true;
        player->transform().setPosition({50, 0, 0});
    }
    float yaw() const { return door->transform().localEulerAngles().y; }
    game::open_door* door = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(Door, OpensAndShutsOnlyWhileThePlayerIsInside) {
    world.frame();
    // The key is pressed while the player is still far away, so the door must neither change its
    // flag nor turn.
    press("e");
    world.seconds(1.0);
    EXPECT_FALSE(door->open);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f);

    player->transform().setPosition({0, 0, 0});
    // Entering the zone is noticed only as frames run, so the key must wait until enter is true;
    // pressed at once, it could come too early.
    world.seconds(0.2);
    ASSERT_TRUE(door->enter);
    press("e");
    EXPECT_TRUE(door->open);
    world.seconds(4.0);
    EXPECT_NEAR(yaw(), 110.0f, 1.0f);
    press("e");
    EXPECT_FALSE(door->open);
    world.seconds(4.0);
    // An angle just below zero may be read as almost 360. The shift maps it back near zero: 359.8
    // + 180 = 539.8, the remainder by 360 is 179.8, and less 180 that gives -0.2.
    EXPECT_NEAR(std::fmod(yaw() + 180.0f, 360.0f) - 180.0f, 0.0f, 1.0f);

    player->transform().setPosition({50, 0, 0});
    world.seconds(0.2);
    EXPECT_FALSE(door->enter);
}

TEST_F(Door, ATiltedDoorKeepsItsTiltWhileItTurns) {
    door->transform().setLocalEulerAngles({0, 0, 20});
    // Setting the flag directly skips the player and the key: the turning itself follows open
    // alone. The 20 degrees about z must survive it, so the door may not overwrite its whole
    // rotation with a plain yaw.
    door->open = true;
    world.seconds(4.0);
    const glm::vec3 e = door->transform().localEulerAngles();
    EXPECT_NEAR(e.y, 110.0f, 1.0f);
    EXPECT_NEAR(e.z, 20.0f, 0.5f);
}

} // namespace
