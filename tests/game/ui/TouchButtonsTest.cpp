/*
 * Exercises touch buttons, a stick-driven character, object event lists and a timed script in a
 * small world built in code. A touch is given in world units, turned into a pixel, handed to the
 * input and followed by a frame in which the scripts react. The character tests reuse that
 * fixture, add a floor, a stick and a walker, and move the stick directly instead of touching it.
 * Results are read from sprites, transforms, playing clips, the log or a recorded list of calls.
 */
#include "engine/anim/AnimationClipAsset.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/core/Registry.h"
#include "engine/app/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/resources/Resources.h"
#include "game/GameTypes.h"
#include "game/ui/BtnScript.h"
#include "game/ui/HudBtnScript.h"
#include "game/ui/JoyStickCharacter.h"
#include "game/ui/OnEvent.h"
#include "game/ui/YieldTestScript.h"
#include "game/weapons/JoyStick.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

using engine::SceneObject;

namespace {

struct TouchButtons : ::testing::Test {
    TouchButtons() {
        game::registerGameTypes();
        // Time scale and input are static state that outlives a test, so each fixture starts by
        // putting them back.
        engine::Time::setTimeScale(1.0f);
        engine::Input::reset();
        // Input advances as part of the world's own frame; touches are therefore sent before the
        // frame that should see them.
        world.engine.addSystem(engine::Phase::Input, [] { engine::Input::beginFrame(); });
        normal = engine::Resources::add<engine::Sprite>("Tests/BtnUp", engine::Sprite::solid(100, 100, {1, 1, 1, 1}));
        pressed = engine::Resources::add<engine::Sprite>("Tests/BtnDown", engine::Sprite::solid(100, 100, {0, 0, 1, 1}));
        SceneObject* cam = world.object("Camera");
        cam->transform().setPosition({0, 0, -10});
        camera = cam->addComponent<engine::Camera>();
        camera->orthographic = true;
        camera->isMain = true;
    }
    /// The pixel (top-left origin) where world point (x, y) shows.
    static glm::vec2 pixel(glm::vec2 w) { return {640 + w.x * 72, 360 - w.y * 72}; }
    SceneObject* buttonObject(const char* name, glm::vec3 at) {
        SceneObject* o = world.object(name);
        o->transform().setPosition(at);
        o->addComponent<engine::SpriteDrawer>()->sprite = normal;
        o->addComponent<engine::BoxCollider>()->size = {1, 1, 0.1f};
        return o;
    }
    // Press and release each get a frame of their own, so a script never meets both in the same
    // one.
    void down(glm::vec2 w) {
        engine::Input::touchDown(0, pixel(w));
        world.frame();
    }
    void up(glm::vec2 w) {
        engine::Input::touchUp(0, pixel(w));
        world.frame();
    }
    static engine::Ref<engine::Sprite> shown(SceneObject* o) { return o->getComponent<engine::SpriteDrawer>()->sprite; }

    testing_support::TestWorld world;
    engine::Camera* camera = nullptr;
    engine::Ref<engine::Sprite> normal, pressed;
};

// The release happens away from both buttons and must still restore A, so going back to the normal
// picture cannot depend on what lies under the finger.
TEST_F(TouchButtons, PressShowsThePressedPictureOnlyOnTheButtonHit) {
    SceneObject* a = buttonObject("A", {-3, 0, 0});
    SceneObject* b = buttonObject("B", {3, 0, 0});
    for (SceneObject* o : {a, b}) {
        auto* s = o->addComponent<game::BtnScript>();
        s->normalBtnSprite = normal;
        s->pressBtnSprite = pressed;
    }
    world.frame();
    down({-3, 0});
    EXPECT_EQ(shown(a), pressed);
    EXPECT_EQ(shown(b), normal);
    up({0, 3}); // released over empty space
    EXPECT_EQ(shown(a), normal);

    down({0, 3}); // pressed over empty space
    EXPECT_EQ(shown(a), normal);
    EXPECT_EQ(shown(b), normal);
    up({0, 3});
}

TEST_F(TouchButtons, HudButtonsCastFromTheirOwnCamera) {
    // With no main camera left, the press can only be found through the script's own hudCamera.
    camera->isMain = false;
    SceneObject* hud = world.object("HudCamera");
    hud->transform().setPosition({0, 0, -10});
    auto* hudCam = hud->addComponent<engine::Camera>();
    hudCam->orthographic = true;
    SceneObject* o = buttonObject("Fire", {2, -1, 0});
    auto* s = o->addComponent<game::HudBtnScript>();
    s->hudCamera = hudCam;
    s->normalBtnSprite = normal;
    s->pressBtnSprite = pressed;
    world.frame();
    down({2, -1});
    EXPECT_EQ(shown(o), pressed);
    EXPECT_EQ(s->hit.object.get(), o);
    up({2, -1});
    EXPECT_EQ(shown(o), normal);

    // Without a camera the press must leave a line in the log and let the frame finish.
    s->hudCamera = {};
    down({2, -1});
    up({2, -1});
    EXPECT_FALSE(world.log.lines().empty());
}

// --- the stick-driven character ---

engine::Ref<engine::AnimationClipAsset> clip(const char* name) {
    // The clip has no curves because only its playing state is checked. It loops, so isPlaying()
    // still holds after a run as long as the clip's one second.
    return engine::Resources::add<engine::AnimationClipAsset>(
        std::string("Tests/Character/") + name, engine::AnimationClipAsset::parse(R"({"length": 1, "wrapMode": "loop"})", name, name));
}

struct Character : TouchButtons {
    Character() {
        SceneObject* floor = world.object("Floor");
        // Half the box's height of 1 lies above its centre, which puts the walking surface at y =
        // 0; the walker starts 0.1 above it.
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<engine::BoxCollider>()->size = {400, 1, 400};

        SceneObject* stickObject = world.object("Stick");
        stick = stickObject->addComponent<game::JoyStick>();
        stick->cameraObject = world.object("Camera");

        SceneObject* walker = world.object("Walker");
        walker->transform().setPosition({0, 0.1f, 0});
        walker->addComponent<engine::CharacterController>();
        SceneObject* model = world.object("Model", walker);
        anim = model->addComponent<engine::ClipAnimation>();
        // Nothing plays by itself, so a playing clip must have been chosen by the character
        // script.
        anim->playAutomatically = false;
        for (const char* n : {"Walk", "Run", "Standby"}) anim->addClip(clip(n), n);
        body = model->addComponent<engine::RigidBody>();
        body->isKinematic = true;
        who = walker->addComponent<game::JoyStickCharacter>();
        who->moveJoystickObject = stickObject;
        who->CharacterToMove = model;
        // Lets the components start before deflect() relies on the stick's oldPosition.
        world.frame();
    }
    void deflect(glm::vec2 s) {
        // Works backwards from the wanted output to a stick position: an output of 0.3 needs an
        // offset of 0.3 * radius / outputScale. It starts from oldPosition, not the present
        // position, so repeated calls do not add up.
        stick->transform().setPosition(stick->oldPosition + glm::vec3(s, 0.0f) * stick->radius / game::JoyStick::outputScale);
    }
    game::JoyStick* stick = nullptr;
    engine::ClipAnimation* anim = nullptr;
    engine::RigidBody* body = nullptr;
    game::JoyStickCharacter* who = nullptr;
};

TEST_F(Character, TheStickSetsSpeedAndAnimation) {
    struct Case {
        glm::vec2 s;
        float speed;
        const char* animation;
    };
    // Speed is 5 times the deflection's size: 0.3 gives 1.5 and -1 gives 5. The cases share one
    // walker, so each also checks the change from the clip before it, ending with Run to Standby.
    for (const Case c : {Case{{0, 0.3f}, 1.5f, "Walk"}, Case{{0, 1.0f}, 5.0f, "Run"}, Case{{0, -1.0f}, 5.0f, "Run"},
                         Case{{0, 0}, 0.0f, "Standby"}}) {
        SCOPED_TRACE(c.animation);
        deflect(c.s);
        const glm::vec3 start = who->transform().position();
        // Over exactly one second the distance covered equals the speed. Height is left out below,
        // since settling on the floor is not walking.
        world.seconds(1.0);
        EXPECT_NEAR(who->finalSpeed, c.speed, 1e-4f);
        const glm::vec3 moved = who->transform().position() - start;
        EXPECT_NEAR(std::hypot(moved.x, moved.z), c.speed, 0.15f);
        // finalSpeed carries no sign, so walking backwards shows only in the direction moved.
        if (c.s.y < 0) {
            EXPECT_LT(glm::dot(moved, who->transform().forward()), 0.0f);
        }
        EXPECT_TRUE(anim->isPlaying(c.animation));
    }
}

TEST_F(Character, SidewaysDeflectionTurnsByDegreesPerFrame) {
    deflect({0.5f, 0});
    // The turn is counted in frames, not seconds: 10 frames * 0.5 degrees = 5, and the tolerance
    // also admits nine frames, 4.5.
    world.frame(10);
    const float yaw = who->transform().eulerAngles().y;
    EXPECT_NEAR(yaw, 5.0f, 0.6f); // nine or ten frames at half a degree each
}

TEST_F(Character, AHurdleAheadKeepsThePreviousAnimationInsteadOfRun) {
    deflect({0, 0.3f});
    world.seconds(0.5);
    ASSERT_TRUE(anim->isPlaying("Walk"));
    SceneObject* hurdle = world.object("Hurdle");
    hurdle->tag = "Hurdle";
    const glm::vec3 from = who->transform().position() + glm::vec3(-5, 2, 0);
    // The box stands 4 ahead of a point 5 to the side and 2 above the walker. It is outside the
    // walker's own path, yet wayAheadClear() must notice it.
    hurdle->transform().setPosition(from + who->transform().forward() * 4.0f);
    hurdle->addComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
    world.frame();
    EXPECT_FALSE(who->wayAheadClear());
    deflect({0, 1.0f});
    world.frame(3);
    EXPECT_FALSE(anim->isPlaying("Run"));
    EXPECT_TRUE(anim->isPlaying("Walk"));
}

TEST_F(Character, JumpOnlyWhileTheStickIsEnabled) {
    who->jumpSpeed = 6.0f;
    // Lets the walker drop from its starting height, so that `ground` is where it really rests and
    // can be compared after landing.
    world.seconds(0.5);
    const float ground = who->transform().position().y;
    who->JumbButton_OnClick({});
    EXPECT_FLOAT_EQ(who->moveDirection.y, 6.0f);
    world.seconds(0.2);
    EXPECT_GT(who->transform().position().y, ground + 0.3f);
    world.seconds(2.0);
    EXPECT_NEAR(who->transform().position().y, ground, 0.05f);

    stick->joystickEnabled = false;
    // A value that the jump would overwrite with 6; no frame runs before the check, so nothing
    // else can change it.
    who->moveDirection.y = -1.0f;
    who->JumbButton_OnClick({});
    EXPECT_FLOAT_EQ(who->moveDirection.y, -1.0f);
}

// --- object events and the timing check ---

/// Records which of its methods the callback lists reached, in order.
struct EventRecorder : engine::Component {
    // One list serves every recorder and lives until the program ends, so a test has to clear it
    // before use.
    static std::vector<std::string>& calls() {
        static std::vector<std::string> c;
        return c;
    }
    void started() { calls().push_back("start"); }
    void enabled() { calls().push_back("enable"); }
    void disabled() { calls().push_back("disable"); }
    void destroyed() { calls().push_back("destroy"); }
    void fields(engine::FieldVisitor&) {}
    // Callback lists name their target method by string; this table is what ties "started" and the
    // others to the functions.
    static void methods(engine::MethodTable<EventRecorder>& t) {
        METHOD(t, started);
        METHOD(t, enabled);
        METHOD(t, disabled);
        METHOD(t, destroyed);
    }
};

TEST_F(TouchButtons, ObjectEventsRaiseTheirCallbackLists) {
    engine::TypeRegistry::instance().add<EventRecorder>("TestsEventRecorder");
    EventRecorder::calls().clear();
    SceneObject* target = world.object("Recorder");
    target->addComponent<EventRecorder>();
    SceneObject* o = world.object("Events");
    // Inactive while the lists are filled, otherwise the first enable could pass before its
    // callback is there.
    o->setActive(false);
    auto* events = o->addComponent<game::OnEvent>();
    events->onStart.add(target, "started");
    events->onEnable.add(target, "enabled");
    events->onDisable.add(target, "disabled");
    events->onDestroy.add(target, "destroyed");
    o->setActive(true);
    world.frame();
    o->setActive(false);
    world.frame();
    o->setActive(true);
    world.frame();
    SceneObject::destroy(o);
    world.frame();
    // Activation gives enable and start, deactivation disable, and the second activation enable
    // alone, as start comes once. Destroying the active object gives disable, then destroy. The
    // recorder sits on another object, so it is still there for the last call.
    EXPECT_EQ(EventRecorder::calls(),
              (std::vector<std::string>{"enable", "start", "disable", "enable", "disable", "destroy"}));
}

TEST_F(TouchButtons, YieldTestTipsAndTipsBackTwoSecondsLater) {
    SceneObject* o = world.object("Tipper");
    o->addComponent<game::YieldTestScript>();
    world.frame();
    EXPECT_NEAR(o->transform().localEulerAngles().x, 10.0f, 1e-3f);
    EXPECT_EQ(world.log.count("Do now"), 1u);
    // The two waits bracket the delay: nothing after about 1.9 seconds, the second message after
    // about 2.1.
    world.seconds(1.9);
    EXPECT_EQ(world.log.count("Do 2 seconds later"), 0u);
    world.seconds(0.2);
    EXPECT_EQ(world.log.count("Do 2 seconds later"), 1u);
    // A quaternion and its negative are the same rotation, hence the absolute value; 1 means the
    // object is back at no rotation.
    EXPECT_NEAR(glm::abs(glm::dot(o->transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
}

} // namespace
