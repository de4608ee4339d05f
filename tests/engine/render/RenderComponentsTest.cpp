/*
 * Checks what the render components compute, without GL: layout rects, camera mappings, particle
 * counts and the frame handed to the renderer. Objects are made in a TestWorld, and where a test
 * needs render output a HeadlessRender gathers the components into a RenderFrame, which the null
 * backend receives as a command list. A test either calls renderNow() itself or sets the render
 * running and lets world.frame() drive it. Layout and camera results depend on the global Screen
 * size, which the fixture therefore sets around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/UiCanvas.h"
#include "engine/render/UiRect.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
struct Components : ::testing::Test {
    testing_support::TestWorld world;
    // Set before and after, so a test that changes the size neither inherits an odd one nor leaves
    // one behind.
    void SetUp() override { Screen::setSize(1280, 720); }
    void TearDown() override { Screen::setSize(1280, 720); }
};

void expectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}
} // namespace

TEST_F(Components, CanvasScalesReferencePixelsAndRectsFollowTheirParents) {
    SceneObject* canvas = world.object("Canvas");
    auto* c = canvas->addComponent<UiCanvas>();
    SceneObject* panel = world.object("Panel", canvas);
    auto* pr = panel->addComponent<UiRect>();
    pr->anchorMin = {1, 0}; // bottom-right corner, pivot there too
    pr->anchorMax = {1, 0};
    pr->pivot = {1, 0};
    // Distances count up and to the right from the anchor, so the panel ends 20 reference pixels
    // short of the right edge and starts 20 above the bottom.
    pr->anchoredPosition = {-20, 20};
    pr->sizeDelta = {200, 100};
    SceneObject* fill = world.object("Fill", panel);
    auto* fr = fill->addComponent<UiRect>();
    fr->anchorMin = {0, 0}; // stretched over the parent with a 10-pixel margin
    fr->anchorMax = {1, 1};
    // With stretched anchors sizeDelta is added to the parent's size: 200 - 20 = 180 wide and 100
    // - 20 = 80 high.
    fr->sizeDelta = {-20, -20};

    struct Case {
        glm::ivec2 screen;
        float match;
        float scale;
    };
    // A match of 0 follows the width ratio and 1 the height ratio. At 0.5 the two are blended as a
    // geometric mean: ratios 2 and 1 give sqrt(2), not 1.5.
    for (const Case& k : {Case{{1280, 720}, 0.5f, 1.0f}, Case{{2560, 1440}, 0.5f, 2.0f},
                          Case{{2560, 720}, 0.0f, 2.0f}, Case{{2560, 720}, 1.0f, 1.0f},
                          Case{{2560, 720}, 0.5f, 1.41421f}}) {
        SCOPED_TRACE(k.screen.x);
        Screen::setSize(k.screen.x, k.screen.y);
        c->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-4f);
        const float s = k.scale;
        const float right = float(k.screen.x);
        // At 2560 by 1440 the scale is 2, so the panel starts at x = 2560 - 440 = 2120, y = 40 and
        // measures 400 by 200.
        expectRect(pr->screenRect(), {right - 220 * s, 20 * s, 200 * s, 100 * s});
        expectRect(fr->screenRect(), {right - 210 * s, 30 * s, 180 * s, 80 * s});
    }
}

TEST_F(Components, MainCameraDrawOrderAndScreenRays) {
    SceneObject* a = world.object("Hud");
    auto* hud = a->addComponent<Camera>();
    hud->drawOrder = 5;
    SceneObject* b = world.object("World");
    auto* cam = b->addComponent<Camera>();
    cam->drawOrder = -1;
    // The lower drawOrder of the second camera does not make it the main one; drawOrder sorts
    // allCameras() instead.
    EXPECT_EQ(Camera::main(), hud); // no isMain: the first enabled camera
    cam->isMain = true;
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{cam, hud}));
    cam->setEnabled(false);
    // A disabled camera is passed over even with isMain set, and it also leaves the list.
    EXPECT_EQ(Camera::main(), hud);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{hud}));
    cam->setEnabled(true);

    // The screen's centre looks straight ahead; a world point projects back onto its pixel.
    b->transform().setPosition({1, 2, 3});
    // An unrotated camera looks along +Z, and (640, 360) is the middle of the 1280 by 720 screen.
    const Ray ray = cam->screenPointToRay({640, 360, 0});
    EXPECT_NEAR(glm::dot(ray.direction, glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
    const glm::vec3 p = cam->worldToScreenPoint({1, 2, 13});
    EXPECT_NEAR(p.x, 640.0f, 1e-3f);
    EXPECT_NEAR(p.y, 360.0f, 1e-3f);
    // The z of a screen point is the depth in front of the camera: from z = 3 to z = 13 is 10.
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
    // An off-centre pixel at depth 7 is sent out and back, which catches a mismatch between the
    // two mappings that the centre would hide.
    const glm::vec3 back = cam->screenToWorldPoint({100, 600, 7});
    const glm::vec3 again = cam->worldToScreenPoint(back);
    EXPECT_NEAR(again.x, 100.0f, 1e-2f);
    EXPECT_NEAR(again.y, 600.0f, 1e-2f);

    // Cameras reach the frame in draw order with their masks.
    hud->layerMask = 1 << 5;
    // Made after the cameras exist; renderNow() then gathers them on demand, without advancing the
    // world.
    HeadlessRender render(world.engine);
    render.system().renderNow();
    const RenderFrame& f = render.system().frame();
    ASSERT_EQ(f.cameras.size(), 2u);
    EXPECT_EQ(f.cameras[0].drawOrder, -1);
    EXPECT_EQ(f.cameras[1].layerMask, 1u << 5);
}

TEST_F(Components, ParticleCountsFollowRateBurstAndLifetime) {
    SceneObject* o = world.object("Smoke");
    auto* e = o->addComponent<ParticleEmitter>();
    // Stopped while its values are set, so play() starts the cycle with them and fires the burst
    // at once.
    e->stop();
    e->rate = 30;
    e->burst = 5;
    e->lifetime = 10;
    e->duration = 1;
    e->looping = true;
    e->play();
    EXPECT_EQ(e->particleCount(), 5);
    world.seconds(0.5);
    // Half a second at 30 per second adds 15 to the burst of 5.
    EXPECT_EQ(e->particleCount(), 5 + 15);
    world.seconds(0.5); // a new cycle adds another burst
    EXPECT_EQ(e->particleCount(), 5 + 30 + 5);
    // Stopping ends new emission but leaves living particles alone, and emit() still works while
    // stopped.
    e->stop();
    world.seconds(1);
    EXPECT_EQ(e->particleCount(), 40);
    e->emit(3);
    EXPECT_EQ(e->particleCount(), 43);
    world.seconds(10); // every particle's lifetime is over
    EXPECT_EQ(e->particleCount(), 0);

    // A one-shot emitter stops after its duration.
    e->looping = false;
    e->burst = 0;
    e->lifetime = 0.25f;
    e->play();
    // Emission ends after the duration of 1 second, and the last particles live 0.25 seconds more,
    // so 2 seconds leave none.
    world.seconds(2);
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(Components, ParticlesRepeatWithTheSameSeed) {
    auto run = [&](std::uint64_t seed) {
        // Each run resets the same engine with the given seed, so equal results show that no
        // random state carries over from the run before.
        world.engine.reset(seed);
        world.loadNow("Test");
        auto* e = world.object("Sparks")->addComponent<ParticleEmitter>();
        e->spreadAngle = 40;
        e->gravity = 9.81f;
        world.frame(30);
        std::vector<glm::vec3> out;
        for (const auto& p : e->particles()) out.push_back(p.position);
        return out;
    };
    const auto a = run(7), b = run(7), c = run(8);
    // Guards the comparisons below: two empty lists would be equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(Components, SpritesFromComponentsSortByLayerThenOrder) {
    Ref<Sprite> sprite = Resources::add("test/red", Sprite::solid(100, 50, Color{1, 0, 0, 1}));
    auto* cam = world.object("Cam")->addComponent<Camera>();
    cam->transform().setPosition({0, 0, -10});
    struct Want {
        const char* name;
        int layer, order;
        float z;
    };
    // Submission order differs from draw order; the nearest one still draws first within its slot.
    const Want wants[] = {{"top", 2, 0, 0}, {"under", 0, 5, 0}, {"middle", 1, -3, 0}, {"over", 0, 9, 0}};
    std::vector<SpriteDrawer*> drawers;
    for (const Want& w : wants) {
        auto* d = world.object(w.name)->addComponent<SpriteDrawer>();
        d->sprite = sprite;
        d->sortingLayer = w.layer;
        d->sortingOrder = w.order;
        // The alpha carries the drawer's number through the renderer: index 2 is stored as 0.3 and
        // read back as int(3.5) - 1 = 2.
        d->color = Color{0, 0, 0, float(drawers.size() + 1) / 10.0f}; // marks which drawer a quad is
        drawers.push_back(d);
    }
    EXPECT_EQ(drawers[0]->size(), glm::vec2(1.0f, 0.5f));
    HeadlessRender render(world.engine);
    render.system().renderNow();
    // Commands refer to a range of the shared quad list by first and count, so walking them in
    // order gives the real draw order.
    const CommandList& list = render.backend().lastFrame();
    std::vector<int> drawn;
    for (const DrawCommand& c : list.commands)
        if (c.kind == DrawKind::Sprite)
            for (std::uint32_t q = c.first; q < c.first + c.count; ++q)
                drawn.push_back(int(list.quads[q].color.w * 10.0f + 0.5f) - 1);
    EXPECT_EQ(drawn, (std::vector<int>{1, 3, 2, 0})); // under, over, middle, top
}

TEST_F(Components, GuiLabelsDrawOnTopForTheFrameTheyWereDrawnIn) {
    class Labeller : public Component {
    public:
        void onDrawGui() override { Gui::label(Rect{100, 100, 50, 30}, "Game paused"); }
    };
    TypeRegistry::instance().add<Labeller>("Labeller");
    HeadlessRender render(world.engine);
    // Lets world.frame() render, so the GUI callback runs as part of the normal frame.
    render.setRunning(true);
    auto* l = world.object("Pause")->addComponent<Labeller>();
    world.frame(3);
    const RenderFrame& f = render.system().frame();
    // One item after three frames: labels are gathered anew for each frame and do not pile up.
    ASSERT_EQ(f.ui.size(), 1u);
    EXPECT_EQ(f.ui[0].text, "Game paused");
    EXPECT_EQ(f.ui[0].rect, glm::vec4(100, 100, 50, 30));
    l->setEnabled(false);
    world.frame();
    EXPECT_TRUE(render.system().frame().ui.empty());
}

TEST_F(Components, UnknownMeshNamesDrawNothingAndAreLoggedOnce) {
    world.object("Cam")->addComponent<Camera>();
    auto* m = world.object("Thing")->addComponent<MeshDrawer>();
    m->mesh = "teapot";
    HeadlessRender render(world.engine);
    render.setRunning(true);
    world.frame(3);
    EXPECT_TRUE(render.system().frame().meshes.empty());
    // Three frames meet the unknown name, yet it is logged once. Setting a known name afterwards
    // makes the same drawer appear again.
    EXPECT_EQ(world.log.count("unknown mesh \"teapot\""), 1u);
    m->setMesh("Sphere");
    world.frame();
    ASSERT_EQ(render.system().frame().meshes.size(), 1u);
    EXPECT_EQ(render.system().frame().meshes[0].mesh, MeshKind::Sphere);
}
