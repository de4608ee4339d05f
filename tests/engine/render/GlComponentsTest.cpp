/*
 * Builds a small scene from components, renders one frame of it in a real GL window and compares
 * chosen pixels with colours worked out by hand. The window supplies the GL context, and the
 * render systems carry component data to the backend when world.frame() runs. Screen has to hold
 * the window's size before that, because the canvas scale and the camera's world-to-screen mapping
 * depend on it. Where no window can be opened the test skips, but a backend that cannot be created
 * in an open window is a failure.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/render/UiButton.h"
#include "engine/render/UiCanvas.h"
#include "engine/render/UiImage.h"
#include "engine/render/UiRect.h"
#include "engine/resources/Resources.h"
#include "engine/window/Window.h"
#include "tests/engine/render/WindowTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace engine;

// A scene built from components, drawn through the render step on GL, checked by its pixels.
TEST(GlComponents, LitCubeSpriteTextButtonAndParticles) {
    constexpr int W = 320, H = 240;
    std::string error;
    auto window = testing_support::openTestWindow(W, H, error);
    if (!window) GTEST_SKIP() << "no GL context can be made here: " << error;
    auto backend = GlBackend::create(&Window::glProcAddress, error);
    ASSERT_TRUE(backend) << error;
    testing_support::TestWorld world;
    Screen::setSize(W, H);
    {
        auto systems = installRenderSystems(world.engine, *backend);

        SceneObject* camObj = world.object("Main Camera");
        auto* cam = camObj->addComponent<Camera>();
        cam->isMain = true;
        cam->backgroundColor = Color{0, 0, 0.2f, 1};
        camObj->transform().setPosition({0, 0, 5});
        camObj->transform().setEulerAngles({0, 180, 0}); // looking along -Z
        SceneObject* sunObj = world.object("Sun");
        sunObj->transform().setEulerAngles({0, 180, 0}); // shines along -Z, onto the cube's front
        auto* sun = sunObj->addComponent<Light>();
        sun->color = Color{0.6f, 0.6f, 0.6f, 1};
        sun->ambient = Color{0.4f, 0.4f, 0.4f, 1};

        SceneObject* cube = world.object("Cube");
        cube->transform().setLocalScale(glm::vec3(1.5f));
        cube->addComponent<MeshDrawer>()->color = Color{0.8f, 0.1f, 0.1f, 1};

        SceneObject* spriteObj = world.object("Sprite");
        spriteObj->transform().setPosition({-2.6f, 0, 0}); 
        auto* sprite = spriteObj->addComponent<SpriteDrawer>();
        // At 100 pixels per world unit this sprite is one unit wide and high, so the pixel sampled
        // at its centre lies well inside the green.
        sprite->sprite = Resources::add("test/green", Sprite::solid(100, 100, Color{0, 1, 0, 1}));

        SceneObject* textObj = world.object("Counter");
        textObj->transform().setPosition({2.4f, 1.3f, 0});
        auto* text = textObj->addComponent<Text3D>();
        text->text = "0/50";
        text->fontSize = 0.8f;
        text->color = Color{1, 1, 0, 1};

        auto* sparks = world.object("Sparks")->addComponent<ParticleEmitter>();
        sparks->transform().setPosition({2.4f, -1.2f, 0});
        sparks->speed = 0;
        // With no speed and no rate, the particle from emit(1) stays at the emitter. Equal start
        // and end values and the long lifetime keep its age from changing the expected colour.
        sparks->rate = 0;
        sparks->startSize = sparks->endSize = 0.6f;
        sparks->endColor = sparks->startColor = Color{1, 0.5f, 0, 1};
        sparks->lifetime = 100;
        sparks->emit(1);

        SceneObject* canvas = world.object("Canvas");
        // A reference resolution equal to the window gives a scale of 1, so the rect values below
        // are plain window pixels.
        canvas->addComponent<UiCanvas>()->referenceResolution = {W, H};
        SceneObject* button = world.object("Fire", canvas);
        auto* rect = button->addComponent<UiRect>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1}; // top right corner
        // Offsets grow up and to the right, so this moves the button inwards: it spans x 220 to
        // 300 and rows 20 to 60 from the top, with its centre at (260, 40).
        rect->anchoredPosition = {-20, -20};
        rect->sizeDelta = {80, 40};
        button->addComponent<UiImage>()->color = Color{0.12f, 0.53f, 0.9f, 1};
        button->addComponent<UiButton>();

        world.frame();
        const auto px = window->readPixels();
        ASSERT_EQ(px.size(), std::size_t(W) * H * 4);
        // Screen points count y from the bottom while the pixel rows start at the top, hence the
        // flip: s.y = 0 reads row 239. The point must project inside the window, as the index is
        // not checked.
        auto at = [&](glm::vec3 worldPoint) {
            const glm::vec3 s = cam->worldToScreenPoint(worldPoint);
            const int x = int(s.x), y = H - 1 - int(s.y); // rows top first
            const std::size_t i = (std::size_t(y) * W + std::size_t(x)) * 4;
            return glm::ivec3(px[i], px[i + 1], px[i + 2]);
        };
        auto near = [](glm::ivec3 got, glm::ivec3 want) { return glm::all(glm::lessThanEqual(glm::abs(got - want), glm::ivec3(4))); };
        // The cube's front faces the sun: ambient 0.4 + sun 0.6 gives its full colour.
        EXPECT_TRUE(near(at({0, 0.2f, 0.75f}), {204, 25, 25})) << "the cube, lit";
        EXPECT_TRUE(near(at({-2.6f, 0, 0}), {0, 255, 0})) << "the sprite";
        EXPECT_TRUE(near(at({2.4f, -1.2f, 0}), {255, 128, 0})) << "the particle";
        const std::size_t b = (std::size_t(40) * W + std::size_t(W - 60)) * 4; // the button's centre
        EXPECT_TRUE(near({px[b], px[b + 1], px[b + 2]}, {31, 135, 230})) << "the button";
        // Text: some pixels near the counter are neither the background nor anything else drawn.
        const glm::vec3 t = cam->worldToScreenPoint({2.4f, 1.3f, 0});
        int yellow = 0;
        for (int y = H - int(t.y) - 15; y < H - int(t.y) + 15; ++y)
            for (int x = int(t.x) - 40; x < int(t.x) + 40; ++x) {
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                const std::size_t i = (std::size_t(y) * W + std::size_t(x)) * 4;
                // The limits shut out the other colours: the background and the sprite lack red,
                // and the orange particle's green of 128 stays under 150.
                yellow += px[i] > 150 && px[i + 1] > 150 && px[i + 2] < 100;
            }
        EXPECT_GT(yellow, 20) << "the 3D text";
    }
    Screen::setSize(1280, 720);
}
