/*
 * Feeds made-up touches and mouse clicks into Input and checks which button callbacks or component
 * pointer hooks run as a result. The fixture installs the render systems on a NullBackend and
 * builds a canvas with one button before each test; a probe on that button counts the calls from
 * its callback lists. Tests change Input first and then run world.frame(), so counters mean
 * something only after a frame. Input and Screen are global state: build() sets both, and
 * TearDown() resets Input for whatever runs next.
 */
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/input/Screen.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiButton.h"
#include "engine/render/UiCanvas.h"
#include "engine/render/UiImage.h"
#include "engine/render/UiRect.h"
#include "engine/render/UiEventSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Counts the calls a button's callback lists make to it.
class ButtonProbe : public Component {
public:
    int downs = 0, ups = 0, clicks = 0;
    void down() { ++downs; }
    void up() { ++ups; }
    void click() { ++clicks; }
    // The fixture binds callbacks by method name, as in onDown.add(b, "down"), so the names in
    // this table must match the strings used there.
    static void methods(MethodTable<ButtonProbe>& t) {
        METHOD(t, down);
        METHOD(t, up);
        METHOD(t, click);
    }
};

// A 1280×720 screen with one canvas at the reference resolution (scale 1), a button at pixels
// x 100..300, y 100..200 (bottom-left origin) and, optionally, a raycast-target panel covering it.
struct UiFixture : ::testing::Test {
    // Members are destroyed in reverse order, so systems goes first, while the backend and the
    // engine it was installed with still exist. Keep it declared after both.
    testing_support::TestWorld world;
    NullBackend backend;
    std::unique_ptr<RenderSystems> systems;
    // build() sets these three pointers anew each time, which the routing test relies on after it
    // resets the engine for a case.
    SceneObject* canvas = nullptr;
    UiButton* button = nullptr;
    ButtonProbe* probe = nullptr;

    // gtest makes a new fixture for each test, so this registration runs again with the same name
    // every time. It has to come before build(), which adds a ButtonProbe.
    UiFixture() {
        TypeRegistry::instance().add<ButtonProbe>("ButtonProbe");
        world.engine.addSystem(Phase::Input, [] { Input::beginFrame(); });
        systems = installRenderSystems(world.engine, backend);
    }
    void SetUp() override { build(); }
    void build() {
        // tl() flips y with a fixed 720, so a point at y 150 goes into Input as 570. Change this
        // height and that constant together.
        Screen::setSize(1280, 720);
        Input::reset();
        canvas = world.object("Canvas");
        canvas->addComponent<UiCanvas>();
        SceneObject* b = element("Button", {100, 100, 200, 100});
        b->addComponent<UiImage>();
        button = b->addComponent<UiButton>();
        probe = b->addComponent<ButtonProbe>();
        button->onDown.add(b, "down");
        button->onUp.add(b, "up");
        button->onClick.add(b, "click");
    }
    void TearDown() override { Input::reset(); }

    // An element anchored at the canvas's bottom left with its own bottom-left corner at (x, y).
    SceneObject* element(const char* name, Rect r, SceneObject* parent = nullptr) {
        // Without a parent the element goes under canvas, so build() must have set canvas before
        // its first call here.
        SceneObject* o = world.object(name, parent ? parent : canvas);
        auto* rect = o->addComponent<UiRect>();
        // Both anchors sit on the same point, so sizeDelta below is the element's full size and
        // not a difference from its parent's size.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = {r.x, r.y};
        rect->sizeDelta = {r.width, r.height};
        return o;
    }

    // Input takes top-left pixels.
    static glm::vec2 tl(glm::vec2 bottomLeft) { return {bottomLeft.x, 720.0f - bottomLeft.y}; }
};

enum class Act { Down, Move, Up, Cancel };
struct Step {
    Act act;
    glm::vec2 at; // bottom-left pixels
};
// The three counts are totals after the last step. The setup function runs after build(), so it
// can change the button or add elements to the canvas.
struct RoutingCase {
    const char* name;
    void (*setup)(UiFixture&);
    Platform platform;
    std::vector<Step> steps; // one frame each
    int downs, ups, clicks;
};

void nothing(UiFixture&) {}
// Spans x 50 to 450 and y 50 to 350, which takes in the whole button. It is added after the button
// under the same canvas, and the case expects this later element to be on top.
void coverWithTarget(UiFixture& f) { f.element("Cover", {50, 50, 400, 300})->addComponent<UiImage>(); }
void coverWithDecoration(UiFixture& f) {
    f.element("Cover", {50, 50, 400, 300})->addComponent<UiImage>()->raycastTarget = false;
}
void disable(UiFixture& f) { f.button->interactable = false; }
void coverLowerCanvas(UiFixture& f) {
    // A raycast target on a canvas of lower sort order does not take touches from the button above it.
    f.canvas->getComponent<UiCanvas>()->sortOrder = 5;
    SceneObject* under = f.world.object("Under");
    // Order 1 against 5 for the button's canvas: the sort order has to decide, even though this
    // canvas is created later.
    under->addComponent<UiCanvas>()->sortOrder = 1;
    f.element("Cover", {50, 50, 400, 300}, under)->addComponent<UiImage>();
}
} // namespace

TEST_F(UiFixture, RoutesTouchesToTheTopmostRaycastTarget) {
    // The button ends at x 300, so (400, 150) is off it, while (290, 190) is still just inside its
    // top right corner.
    const glm::vec2 on{200, 150}, beside{400, 150}, inside2{290, 190};
    // A press that starts on the button keeps its release: dragging to (400, 150) and letting go
    // gives one down and one up, but no click, because a click also needs the release to be on the
    // button. A press that starts elsewhere gives the button nothing, even if it ends there.
    const std::vector<RoutingCase> cases = {
        {"tap on the button", nothing, Platform::Phone, {{Act::Down, on}, {Act::Up, on}}, 1, 1, 1},
        {"tap beside it", nothing, Platform::Phone, {{Act::Down, beside}, {Act::Up, beside}}, 0, 0, 0},
        {"covered by a raycast target", coverWithTarget, Platform::Phone, {{Act::Down, on}, {Act::Up, on}}, 0, 0, 0},
        {"covered by a decoration", coverWithDecoration, Platform::Phone, {{Act::Down, on}, {Act::Up, on}}, 1, 1, 1},
        {"cover on a lower canvas", coverLowerCanvas, Platform::Phone, {{Act::Down, on}, {Act::Up, on}}, 1, 1, 1},
        {"not interactable", disable, Platform::Phone, {{Act::Down, on}, {Act::Up, on}}, 0, 0, 0},
        {"drag out and release outside", nothing, Platform::Phone,
         {{Act::Down, on}, {Act::Move, beside}, {Act::Up, beside}}, 1, 1, 0},
        {"drag within and release", nothing, Platform::Phone,
         {{Act::Down, on}, {Act::Move, inside2}, {Act::Up, inside2}}, 1, 1, 1},
        {"press outside, release on it", nothing, Platform::Phone, {{Act::Down, beside}, {Act::Up, on}}, 0, 0, 0},
        {"cancelled touch", nothing, Platform::Phone, {{Act::Down, on}, {Act::Cancel, on}}, 1, 0, 0},
        {"mouse click on desktop", nothing, Platform::Desktop, {{Act::Down, on}, {Act::Up, on}}, 1, 1, 1},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Covers and settings from the case before must not carry over, so the engine is reset and
        // the scene loaded again. build() then adds a new probe, whose counters start at 0.
        world.engine.reset();
        world.loadNow("Test");
        build();
        Input::setPlatform(c.platform);
        // Comes after build() because the setups use the canvas and button it has just made.
        c.setup(*this);
        for (const Step& s : c.steps) {
            switch (s.act) {
            case Act::Down: Input::mouseDown(MouseButton::Left, tl(s.at)); break;
            case Act::Move: Input::mouseMove(tl(s.at)); break;
            case Act::Up: Input::mouseUp(MouseButton::Left, tl(s.at)); break;
            // Cancels by touch id 0, although the press of this case went in through mouseDown().
            case Act::Cancel: Input::touchCancel(0); break;
            }
            world.frame();
        }
        EXPECT_EQ(probe->downs, c.downs);
        EXPECT_EQ(probe->ups, c.ups);
        EXPECT_EQ(probe->clicks, c.clicks);
        // Puts Phone back after the desktop case. The EXPECT checks above do not leave the loop
        // when they fail, so this line is reached either way.
        Input::setPlatform(Platform::Phone);
    }
}

// A touch handled by the button stays visible to code that polls Input, both as a touch and as
// mouse button 0, in the frame of the press and in that of the release.
TEST_F(UiFixture, InputStillSeesTouchesTheInterfaceTook) {
    Input::touchDown(3, tl({200, 150}));
    world.frame();
    EXPECT_EQ(probe->downs, 1);
    // An ASSERT, because getTouch(0) below needs a touch to exist. Its argument is an index into
    // the current touches, not the finger id, which is 3 here.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    Input::touchUp(3, tl({200, 150}));
    world.frame();
    EXPECT_EQ(probe->clicks, 1);
    // The lifted finger is still counted in the frame of its release, so that its Ended phase can
    // be read.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
}

// Each finger must keep its own pressed button. The second button spans x 600 to 800, clear of the
// first; lifting finger 2 clicks it while finger 1 still holds the other.
TEST_F(UiFixture, TwoFingersPressTwoButtonsIndependently) {
    SceneObject* b2 = element("Other", {600, 100, 200, 100});
    b2->addComponent<UiImage>();
    auto* other = b2->addComponent<UiButton>();
    auto* otherProbe = b2->addComponent<ButtonProbe>();
    other->onClick.add(b2, "click");
    Input::touchDown(1, tl({200, 150}));
    Input::touchDown(2, tl({700, 150}));
    world.frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(other->isPressed());
    Input::touchUp(2, tl({700, 150}));
    world.frame();
    EXPECT_EQ(otherProbe->clicks, 1);
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_TRUE(button->isPressed());
}

namespace {

// Counts the pointer hooks a component overrides itself, with no callback list or UiButton
// involved.
class PressProbe : public engine::Component {
public:
    int downs = 0, ups = 0;
    void onPointerDown() override { ++downs; }
    void onPointerUp() override { ++ups; }
};

// The pointer presses the object whose collider the main camera sees under it; the release goes to the
// same object even off it, and a press the interface took reaches no object.
TEST_F(UiFixture, PointerHooksReachTheObjectUnderThePointer) {
    TypeRegistry::instance().add<PressProbe>("PressProbe");
    SceneObject* cam = world.object("Main Camera");
    cam->addComponent<Camera>()->isMain = true; // at the origin looking along +Z
    SceneObject* box = world.object("Box");
    // With size 2 the box reaches from z 9 to z 11 and from -1 to 1 sideways, so it lies straight
    // ahead of the camera and under the screen centre.
    box->transform().setPosition({0, 0, 10});
    box->addComponent<engine::BoxCollider>()->size = {2, 2, 2};
    auto* target = box->addComponent<PressProbe>();
    world.frame(2);

    Input::touchDown(0, tl({640, 360})); // the screen centre: on the box
    world.frame();
    Input::touchUp(0, tl({10, 10})); // released off the box
    world.frame();
    EXPECT_EQ(target->downs, 1);
    EXPECT_EQ(target->ups, 1);

    // Press and release both go in before a frame runs, and neither may reach the box.
    Input::touchDown(0, tl({10, 10})); // nothing there
    Input::touchUp(0, tl({10, 10}));
    world.frame(2);
    EXPECT_EQ(target->downs, 1);

    // The interface button covers the centre now: the press is the button's.
    element("Cover", {540, 260, 200, 200})->addComponent<UiImage>();
    // The cover spans x 540 to 740 and y 260 to 460, so (640, 360) is on it. It has a UiImage but
    // no UiButton: being a raycast target is enough to keep the press from the box, and both
    // counts stay at 1 from the first tap.
    Input::touchDown(0, tl({640, 360}));
    world.frame();
    Input::touchUp(0, tl({640, 360}));
    world.frame();
    EXPECT_EQ(target->downs, 1);
    EXPECT_EQ(target->ups, 1);
}

} // namespace
