/*
 * Feeds hand-built RenderFrame data through the Renderer and the GL backend into a test window,
 * then checks the pixels read back. The fixture opens the window, creates the backend from its GL
 * context and builds the renderer on top; a test fills the frame, calls draw() and samples the
 * stored pixels with at(), project() and countPixels(). Pixel coordinates here start at the
 * top-left corner. Without a GL context the tests skip instead of failing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GlBackend.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"
#include "tests/engine/render/WindowTestSupport.h"

using namespace engine;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Rgb {
    int r, g, b;
};

// Opens a hidden window with a GL 3.3 core context and the GL backend, or says why it cannot.
struct GlScene : ::testing::Test {
    // The order follows the dependencies: the backend needs the window's context, and the renderer
    // is built on the backend.
    std::unique_ptr<Window> window;
    std::unique_ptr<GlBackend> backend;
    std::unique_ptr<Renderer> renderer;
    RenderFrame frame;
    glm::mat4 view{1.0f}, projection{1.0f};
    std::vector<std::uint8_t> pixels;

    void SetUp() override {
        std::string error;
        window = testing_support::openTestWindow(kWidth, kHeight, error);
        if (!window) GTEST_SKIP() << "no GL context can be made here: " << error;
        backend = GlBackend::create(&Window::glProcAddress, error);
        ASSERT_TRUE(backend) << error;
        renderer = std::make_unique<Renderer>(*backend);
        view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
        projection = glm::perspective(glm::radians(60.0f), float(kWidth) / kHeight, 0.1f, 100.0f);
    }

    void TearDown() override {
        // Taken down in reverse order of creation, so GL objects are released while the context
        // still exists. After a skipped SetUp the pointers are null and reset() does nothing.
        renderer.reset();
        backend.reset();
        window.reset();
    }

    void draw() {
        const glm::ivec2 size = window->size();
        ASSERT_EQ(size, glm::ivec2(kWidth, kHeight));
        // The pixels are a copy taken right after rendering, so later checks read this frame until
        // draw() runs again. The size check before it matters because at() and project() compute
        // with the constants, not with the window's real size.
        renderer->render(frame, size);
        pixels = window->readPixels();
        ASSERT_EQ(pixels.size(), std::size_t(kWidth) * kHeight * 4);
    }

    Rgb at(int x, int y) const {
        // Four bytes per pixel, rows from the top: (260, 200) starts at byte (200 * 320 + 260) * 4
        // = 257040. Alpha is dropped, and x and y must lie inside the window.
        const std::size_t i = (std::size_t(y) * kWidth + std::size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    // Window pixel (origin top-left) where a world point lands.
    glm::ivec2 project(glm::vec3 p) const {
        // Dividing by clip.w gives coordinates from -1 to 1; y is then turned over because rows
        // count downwards. The world origin lands on (160, 120), and (2.4, -1.2, 0) on (259, 169)
        // after truncation.
        const glm::vec4 clip = projection * view * glm::vec4(p, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {int((ndc.x * 0.5f + 0.5f) * kWidth), int((0.5f - ndc.y * 0.5f) * kHeight)};
    }

    // The rect is x, y, width, height and is clipped to the window, so a box partly outside is
    // counted in part and an empty one gives 0. The test is a plain function pointer, so a lambda
    // passed here cannot capture.
    int countPixels(glm::ivec4 rect, bool (*match)(Rgb)) const {
        int n = 0;
        for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.w, kHeight); ++y)
            for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.z, kWidth); ++x) n += match(at(x, y));
        return n;
    }
};

void expectColor(Rgb got, Rgb want, int tolerance, const char* what) {
    // EXPECT rather than ASSERT, so a wrong colour reports all the channels that are off.
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

} // namespace

TEST_F(GlScene, DrawsLitCubeSpriteTextParticlesAndUi) {
    CameraDesc cam;
    cam.view = view;
    cam.projection = projection;
    cam.clearColor = {0.0f, 0.0f, 0.2f, 1.0f};
    frame.cameras.push_back(cam);
    // The sun shines straight along the view, so the cube's front face gets ambient + full sun = 1.
    frame.sun.direction = {0, 0, -1};
    frame.sun.color = {0.6f, 0.6f, 0.6f};
    frame.sun.ambient = {0.4f, 0.4f, 0.4f};

    MeshInstance cube;
    cube.world = glm::scale(glm::mat4(1.0f), glm::vec3(1.5f));
    cube.color = {0.8f, 0.1f, 0.1f, 1.0f};
    frame.meshes.push_back(cube);
    // A second cube turned to the side: its visible faces get less sun than the front one.
    MeshInstance turned = cube;
    // The scale applies first, then the turn, then the move, so the cube turns about its own
    // centre and stays at y = -1.8.
    turned.world = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, -1.8f, 0)), glm::radians(60.0f),
                               glm::vec3(0, 1, 0)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.8f));
    frame.meshes.push_back(turned);

    SpriteInstance sprite;
    sprite.world = glm::translate(glm::mat4(1.0f), glm::vec3(-2.6f, 0, 0));
    sprite.color = {0.0f, 1.0f, 0.0f, 1.0f};
    frame.sprites.push_back(sprite);

    Text3DInstance label;
    label.text = "0/50";
    label.world = glm::translate(glm::mat4(1.0f), glm::vec3(2.4f, 1.2f, 0));
    label.size = 0.8f;
    label.color = {1.0f, 1.0f, 0.0f, 1.0f};
    frame.texts.push_back(label);

    ParticleSystemInstance flash;
    flash.particles = {{{2.4f, -1.2f, 0.0f}, 0.6f, {1.0f, 0.5f, 0.0f, 1.0f}}};
    frame.particleSystems.push_back(flash);

    UiItem button;
    // Spans x 220 to 300 and y 180 to 220, which puts the sampled pixel (260, 200) at its centre.
    button.rect = {220, 180, 80, 40};
    button.color = {0.12f, 0.53f, 0.9f, 1.0f};
    frame.ui.push_back(button);
    UiItem title;
    title.rect = {10, 10, 150, 40};
    title.text = "Gunrail";
    title.textSize = 28;
    title.color = {1, 1, 1, 1};
    frame.ui.push_back(title);

    draw();

    const glm::ivec2 c = project({0, 0.2f, 0.75f});
    expectColor(at(c.x, c.y), {204, 25, 25}, 3, "the cube's front face, fully lit");
    const glm::ivec2 side = project({0.1f, -1.8f, 0.4f});
    const Rgb sideColor = at(side.x, side.y);
    // The bounds are loose on purpose of shading: full light would give red 204 and ambient alone
    // about 82.
    EXPECT_GT(sideColor.r, 60) << "the turned cube is lit";
    EXPECT_LT(sideColor.r, 200) << "the turned cube faces away from the sun";
    const glm::ivec2 s = project({-2.6f, 0, 0});
    expectColor(at(s.x, s.y), {0, 255, 0}, 2, "the sprite");
    const glm::ivec2 p = project({2.4f, -1.2f, 0});
    expectColor(at(p.x, p.y), {255, 128, 0}, 3, "the particle");
    expectColor(at(260, 200), {31, 135, 230}, 2, "the button");
    // The bottom-left corner, which nothing in the scene covers, so the camera's clear colour
    // shows: 0.2 * 255 = 51.
    expectColor(at(2, kHeight - 3), {0, 0, 51}, 1, "the clear colour");

    // Opposite corners of a world box around the label. They project to about (222, 49) and (297,
    // 90), so the search covers 75 by 41 pixels.
    const glm::ivec2 t0 = project({2.4f - 0.9f, 1.2f + 0.5f, 0}), t1 = project({2.4f + 0.9f, 1.2f - 0.5f, 0});
    const int yellow = countPixels({t0.x, t0.y, t1.x - t0.x, t1.y - t0.y},
                                   [](Rgb q) { return q.r > 128 && q.g > 128 && q.b < 100; });
    const int white = countPixels({10, 10, 150, 40}, [](Rgb q) { return q.r > 128 && q.g > 128 && q.b > 128; });
    // Text needs a font on the machine; without one the shapes and colours above are still
    // checked.
    if (renderer->hasFont()) {
        EXPECT_GT(yellow, 40) << "3D text pixels";
        EXPECT_GT(white, 80) << "UI text pixels";
        EXPECT_LT(white, 150 * 40 / 2) << "text, not a filled box";
    }
}

TEST_F(GlScene, CameraMaskAndDepthClearDrawTheHudOverTheWorld) {
    CameraDesc world;
    world.view = view;
    world.projection = projection;
    // Bit n of the mask stands for layer n, so this camera sees all layers but 5 and the HUD
    // camera sees layer 5 alone.
    world.layerMask = ~(1u << 5);
    world.clearColor = {0, 0, 0, 1};
    CameraDesc hud = world;
    hud.layerMask = 1u << 5;
    hud.drawOrder = 1;
    hud.clearMode = ClearMode::Depth;
    hud.viewport = {0.5f, 0.0f, 0.5f, 1.0f}; // right half of the window only
    // Handed over in the wrong order, so the result depends on drawOrder: if the HUD ran first,
    // the world camera's colour clear and wall would cover it.
    frame.cameras = {hud, world};
    frame.sun.direction = {0, 0, -1};

    MeshInstance wall; // big cube on the world layer, in front of the HUD quad
    // The wall's front is at z = 1.05 and the marker's plane at z = 0, with the camera at z = 5.
    // Without the depth clear between the cameras the wall would hide the marker.
    wall.world = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 1)), glm::vec3(20, 20, 0.1f));
    wall.color = {1, 0, 0, 1};
    wall.lit = false;
    MeshInstance marker = wall; // behind the wall, seen only by the HUD camera after its depth clear
    marker.mesh = MeshKind::Quad;
    marker.world = glm::scale(glm::mat4(1.0f), glm::vec3(20));
    marker.color = {0, 0, 1, 1};
    marker.layer = 5;
    frame.meshes = {wall, marker};
    draw();
    expectColor(at(kWidth / 4, kHeight / 2), {255, 0, 0}, 1, "left half: world camera only");
    expectColor(at(3 * kWidth / 4, kHeight / 2), {0, 0, 255}, 1, "right half: HUD over the world");
}

TEST_F(GlScene, ScreenshotWritesTheBackBufferAsPng) {
    CameraDesc cam;
    cam.clearColor = {1.0f, 0.5f, 0.0f, 1.0f};
    frame.cameras.push_back(cam);
    UiItem corner;
    corner.rect = {0, 0, 10, 10}; // top-left, to catch a flipped image
    corner.color = {0, 0, 1, 1};
    frame.ui.push_back(corner);
    draw();
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "gunrail_screenshot_test";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(window->screenshot(file, error)) << error;
    Image image;
    ASSERT_TRUE(loadImageFile(file, image, error)) << error;
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);
    // PNG is lossless, so the loaded file must match the pixels read after draw() byte for byte,
    // row order included.
    EXPECT_EQ(image.rgba, pixels);
    expectColor({image.rgba[0], image.rgba[1], image.rgba[2]}, {0, 0, 255}, 1, "top-left");
    const std::size_t last = image.rgba.size() - 4;
    expectColor({image.rgba[last], image.rgba[last + 1], image.rgba[last + 2]}, {255, 128, 0}, 1, "bottom-right");
    std::filesystem::remove_all(dir);

    // The directory has just been removed, so the path cannot be written. The call must return
    // false and name the file in its message.
    EXPECT_FALSE(window->screenshot((dir / "missing" / "shot.png").string(), error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
}

TEST_F(GlScene, FogFadesWithDistanceAndPointLightsReachOnlyTheirRange) {
    CameraDesc cam;
    cam.view = view;
    cam.projection = projection;
    cam.clearColor = {0, 0, 0, 1};
    cam.fog.enabled = true;
    cam.fog.color = {0.0f, 1.0f, 1.0f, 1.0f};
    cam.fog.start = 10.0f;
    cam.fog.end = 20.0f;
    frame.cameras.push_back(cam);
    frame.sun.color = glm::vec3(0.0f);
    frame.sun.ambient = glm::vec3(0.2f);
    PointLight lamp;
    // The lamp is 2 units from the first cube's sampled point, inside its range of 3, and about
    // 3.6 from the second's. With the sun black, the second keeps the ambient share alone: 0.2 *
    // 255 = 51.
    lamp.position = {-1.5f, 0.0f, 2.5f};
    lamp.range = 3.0f;
    lamp.intensity = 4.0f;
    frame.pointLights.push_back(lamp);

    auto cubeAt = [](glm::vec3 p) {
        MeshInstance m;
        m.world = glm::translate(glm::mat4(1.0f), p);
        m.color = {1.0f, 0.0f, 0.0f, 1.0f};
        return m;
    };
    frame.meshes = {cubeAt({-1.5f, 0, 0}), cubeAt({1.5f, 0, 0}), cubeAt({0, 0, -40})};
    // Scaling after the translation in the matrix product grows the cube about its own centre. Its
    // front face ends at z = -36, 41 units from the camera and past the fog's end at 20, while the
    // small cubes stay nearer than the fog's start.
    frame.meshes[2].world = glm::scale(frame.meshes[2].world, glm::vec3(8.0f));
    frame.meshes[2].lit = false;
    draw();
    const glm::ivec2 nearLamp = project({-1.5f, 0, 0.5f}), awayFromLamp = project({1.5f, 0, 0.5f});
    const glm::ivec2 far = project({0, 3.0f, -36.0f});
    EXPECT_GT(at(nearLamp.x, nearLamp.y).r, 150) << "lit by the lamp";
    expectColor(at(awayFromLamp.x, awayFromLamp.y), {51, 0, 0}, 2, "out of the lamp's range: ambient only");
    expectColor(at(far.x, far.y), {0, 255, 255}, 2, "beyond the fog's end: the fog colour");
}

TEST_F(GlScene, ShadersAlsoBuildAsGlEs30) {
    std::string error;
    auto es = GlBackend::create(&Window::glProcAddress, error, ShaderDialect::Es30);
    // A message that mentions 300 is taken as the driver refusing the shader version and skips;
    // other errors fail the test.
    if (!es && error.find("300") != std::string::npos)
        GTEST_SKIP() << "this driver does not take GL ES 3.0 shaders in a desktop context: " << error;
    EXPECT_TRUE(es) << error;
}
