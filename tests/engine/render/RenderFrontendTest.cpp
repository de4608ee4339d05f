/*
 * Checks how the Renderer turns a RenderFrame into a CommandList: culling, batching, sorting,
 * passes, text layout and texture handling. The null backend keeps the last list instead of
 * drawing, so the tests can inspect commands and the instance data they point to. A test fills the
 * fixture's frame, calls run() once or more and reads the list together with renderer.stats().
 * Commands select their instances by a first index and a count, and passes select commands in the
 * same way.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Font.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

constexpr glm::ivec2 kScreen{1280, 720};

// A camera at the origin looking down −Z, 60° vertical field of view, near 0.1, far 100.
CameraDesc forwardCamera(std::uint32_t mask = 0xFFFFFFFFu, int drawOrder = 0) {
    CameraDesc c;
    c.view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    // The aspect ratio is that of kScreen, 1280 / 720, so a full-window camera is not distorted.
    c.projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
    c.layerMask = mask;
    c.drawOrder = drawOrder;
    return c;
}

MeshInstance meshAt(glm::vec3 p, MeshKind kind = MeshKind::Cube, glm::vec4 color = glm::vec4(1.0f), float scale = 1.0f) {
    MeshInstance m;
    m.mesh = kind;
    // The scale applies before the translation, so the object grows around p and p stays readable
    // in the matrix's last column.
    m.world = glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(scale));
    m.color = color;
    return m;
}

SpriteInstance spriteAt(glm::vec3 p, int sortingLayer, int sortingOrder, float tag) {
    SpriteInstance s;
    s.world = glm::translate(glm::mat4(1.0f), p);
    s.sortingLayer = sortingLayer;
    s.sortingOrder = sortingOrder;
    s.color = glm::vec4(tag, 0, 0, 1); // red channel identifies the sprite in the quad list
    return s;
}

struct FrontendTest : ::testing::Test {
    // The backend comes before the renderer because the renderer is constructed from it and must
    // be destroyed first.
    NullBackend backend;
    Renderer renderer{backend};
    RenderFrame frame;

    const CommandList& run() {
        renderer.render(frame, kScreen);
        // This refers to the backend's list for the latest render, so read it before rendering
        // again.
        return backend.lastFrame();
    }
};

} // namespace

TEST_F(FrontendTest, CullsByLayerMaskAndFrustum) {
    struct Case {
        const char* name;
        glm::vec3 position;
        float scale;
        int layer;
        std::uint32_t mask;
        bool visible;
    };
    // A unit cube fits in a sphere of radius about 0.87. At z = -100.5 that reaches back to about
    // -99.6, inside the far plane at 100; at -102 it does not. At depth 10 the view is about 10.3
    // wide to each side, so x = -30 is outside unless the cube is scaled up to 40. Layer 40 has no
    // bit in a 32-bit mask, so even a full mask leaves it out.
    const Case cases[] = {
        {"ahead", {0, 0, -10}, 1, 0, ~0u, true},
        {"behind the camera", {0, 0, 10}, 1, 0, ~0u, false},
        {"past the far plane", {0, 0, -102}, 1, 0, ~0u, false},
        {"just past the far plane but the sphere reaches in", {0, 0, -100.5f}, 1, 0, ~0u, true},
        {"far to the left", {-30, 0, -10}, 1, 0, ~0u, false},
        {"centre outside, large enough to reach in", {-30, 0, -10}, 40, 0, ~0u, true},
        {"layer in mask", {0, 0, -10}, 1, 5, 1u << 5, true},
        {"layer not in mask", {0, 0, -10}, 1, 5, ~(1u << 5), false},
        {"layer out of range never draws", {0, 0, -10}, 1, 40, ~0u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's frame is shared by all cases; without the clear, earlier meshes and
        // cameras would still be in it and spoil the count.
        frame.clear();
        frame.cameras.push_back(forwardCamera(c.mask));
        MeshInstance m = meshAt(c.position, MeshKind::Cube, glm::vec4(1.0f), c.scale);
        m.layer = c.layer;
        frame.meshes.push_back(m);
        run();
        EXPECT_EQ(renderer.stats().instancesOf(DrawKind::Mesh), c.visible ? 1u : 0u);
    }
}

TEST_F(FrontendTest, BatchesOpaqueMeshesPerMeshAndMaterial) {
    frame.cameras.push_back(forwardCamera());
    // An opaque white pixel: with any lower alpha the textured cubes would count as transparent
    // and blend.
    const TextureId tex = renderer.createTexture(1, 1, {255, 255, 255, 255});
    // Interleaved submission: the sort by material must still group them.
    for (int i = 0; i < 10; ++i) {
        frame.meshes.push_back(meshAt({i - 5.0f, 0, -20}, MeshKind::Cube, {1, 0, 0, 1}));
        frame.meshes.push_back(meshAt({i - 5.0f, 2, -20}, MeshKind::Sphere, {0, 1, 0, 1}));
        MeshInstance textured = meshAt({i - 5.0f, -2, -20}, MeshKind::Cube);
        textured.texture = tex;
        frame.meshes.push_back(textured);
        MeshInstance unlit = meshAt({i - 5.0f, -4, -20}, MeshKind::Cube);
        unlit.lit = false;
        frame.meshes.push_back(unlit);
    }
    const CommandList& list = run();
    // Four groups of ten: plain cubes, spheres, textured cubes and unlit cubes. All lie within the
    // view at depth 20, so culling removes none.
    ASSERT_EQ(list.commands.size(), 4u);
    for (const DrawCommand& c : list.commands) {
        EXPECT_EQ(c.count, 10u);
        EXPECT_FALSE(c.blend);
        for (std::uint32_t k = c.first; k < c.first + c.count; ++k) {
            // Every instance in a batch really has that batch's mesh: the sphere row is at y = 2.
            const bool sphereRow = list.meshInstances[k].world[3].y == 2.0f;
            EXPECT_EQ(sphereRow, c.mesh == MeshKind::Sphere);
        }
    }
    EXPECT_EQ(renderer.stats().drawCallsOf(DrawKind::Mesh), 4u);
    EXPECT_EQ(renderer.stats().instancesOf(DrawKind::Mesh), 40u);
}

TEST_F(FrontendTest, TransparentMeshesDrawAfterOpaqueBackToFront) {
    frame.cameras.push_back(forwardCamera());
    frame.meshes.push_back(meshAt({0, 0, -5}, MeshKind::Cube, {1, 0, 0, 0.5f}));
    frame.meshes.push_back(meshAt({0, 0, -15}, MeshKind::Cube, {0, 1, 0, 0.5f}));
    // The farthest mesh is the opaque one and is submitted third, so finding it first shows that
    // opaque meshes are drawn ahead of blended ones.
    frame.meshes.push_back(meshAt({0, 0, -30}, MeshKind::Cube, {0, 0, 1, 1}));
    // A fully opaque colour with a texture that has transparent pixels is transparent too.
    MeshInstance cutout = meshAt({0, 0, -10}, MeshKind::Quad);
    cutout.texture = renderer.createTexture(1, 1, {255, 255, 255, 0});
    frame.meshes.push_back(cutout);
    const CommandList& list = run();
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_FALSE(list.commands[0].blend);
    // The opaque mesh comes first, then the blended ones from far to near, with the cutout at -10
    // between the two half-transparent cubes.
    const float expectedZ[] = {-30, -15, -10, -5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.meshInstances[list.commands[i].first].world[3].z, expectedZ[i]) << i;
        if (i > 0) {
            EXPECT_TRUE(list.commands[i].blend);
        }
    }
}

TEST_F(FrontendTest, SpritesSortBySortingLayerThenOrderThenDistance) {
    frame.cameras.push_back(forwardCamera());
    frame.sprites.push_back(spriteAt({0, 0, -5}, 1, 0, 0.1f));
    frame.sprites.push_back(spriteAt({0, 0, -50}, 0, 5, 0.2f));
    frame.sprites.push_back(spriteAt({0, 0, -8}, 1, -1, 0.3f));
    frame.sprites.push_back(spriteAt({0, 0, -20}, 1, 0, 0.4f)); // same layer and order as 0.1, farther
    frame.sprites.push_back(spriteAt({0, 0, -20}, 1, 0, 0.5f)); // exact tie with 0.4: submission order
    const CommandList& list = run();
    ASSERT_EQ(list.quads.size(), 5u);
    // Layer 0 puts 0.2 first whatever its order or distance. In layer 1, order -1 puts 0.3 next;
    // the remaining three share order 0, so the two at depth 20 precede the one at depth 5.
    const float expected[] = {0.2f, 0.3f, 0.4f, 0.5f, 0.1f};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(list.quads[i].color.x, expected[i]) << i;
    // Untextured sprites next to each other batch into one draw.
    EXPECT_EQ(renderer.stats().drawCallsOf(DrawKind::Sprite), 1u);
}

TEST_F(FrontendTest, CamerasRunInDrawOrderWithTheirMasksClearsAndViewports) {
    // Added to the frame first but with the higher draw order, so it must end up as the second
    // pass.
    CameraDesc hud = forwardCamera(1u << 5, 10);
    hud.clearMode = ClearMode::Depth;
    hud.viewport = {0.5f, 0.0f, 0.5f, 0.5f};
    frame.cameras.push_back(hud);
    frame.cameras.push_back(forwardCamera(~(1u << 5), 0));
    frame.meshes.push_back(meshAt({0, 0, -10}));
    MeshInstance hudMesh = meshAt({0, 0, -10}, MeshKind::Quad);
    hudMesh.layer = 5;
    frame.meshes.push_back(hudMesh);
    UiItem button;
    button.rect = {10, 10, 100, 50};
    frame.ui.push_back(button);

    const CommandList& list = run();
    // One pass per camera, then one for the UI, which clears nothing and so lies over both.
    ASSERT_EQ(list.passes.size(), 3u);
    EXPECT_EQ(list.passes[0].clearMode, ClearMode::Color);
    EXPECT_EQ(list.passes[0].viewport, glm::ivec4(0, 0, 1280, 720));
    ASSERT_EQ(list.passes[0].commandCount, 1u);
    EXPECT_EQ(list.commands[list.passes[0].firstCommand].mesh, MeshKind::Cube);

    EXPECT_EQ(list.passes[1].clearMode, ClearMode::Depth);
    // The viewport is given as fractions of the screen: 0.5 * 1280 = 640 for x and width, 0.5 *
    // 720 = 360 for the height.
    EXPECT_EQ(list.passes[1].viewport, glm::ivec4(640, 0, 640, 360));
    ASSERT_EQ(list.passes[1].commandCount, 1u);
    EXPECT_EQ(list.commands[list.passes[1].firstCommand].mesh, MeshKind::Quad);

    EXPECT_TRUE(list.passes[2].screenSpace);
    EXPECT_EQ(list.passes[2].clearMode, ClearMode::Nothing);
    EXPECT_EQ(renderer.stats().passes, 3u);
    EXPECT_EQ(renderer.stats().drawCallsOf(DrawKind::UiImage), 1u);

    // A minimised window (no pixels) builds nothing.
    renderer.render(frame, {0, 0});
    EXPECT_TRUE(backend.lastFrame().passes.empty());
    EXPECT_EQ(renderer.stats().totalDrawCalls(), 0u);
}

TEST_F(FrontendTest, UiItemsDrawInSortingOrderAndMapRectsToPixels) {
    frame.cameras.push_back(forwardCamera());
    UiItem back, front, middle;
    back.rect = {0, 0, 1280, 720};
    back.color = {0.1f, 0, 0, 1};
    front.rect = {100, 200, 50, 30};
    front.color = {0.3f, 0, 0, 1};
    front.sortingOrder = 2;
    middle.rect = {0, 0, 10, 10};
    middle.color = {0.2f, 0, 0, 1};
    middle.sortingOrder = 1;
    // Submitted out of order; the sortingOrder values 0, 1 and 2 decide, and the red channel tells
    // the items apart.
    frame.ui = {front, back, middle};
    const CommandList& list = run();
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_FLOAT_EQ(list.quads[0].color.x, 0.1f);
    EXPECT_FLOAT_EQ(list.quads[1].color.x, 0.2f);
    EXPECT_FLOAT_EQ(list.quads[2].color.x, 0.3f);
    const QuadInstanceData& q = list.quads[2];
    // A rect is stored as a centre and two half axes: 100 + 50 / 2 = 125 and 200 + 30 / 2 = 215.
    EXPECT_EQ(q.center, glm::vec3(125, 215, 0));
    EXPECT_EQ(q.halfX, glm::vec3(25, 0, 0));
    EXPECT_EQ(q.halfY, glm::vec3(0, -15, 0)); // towards the image's top: smaller pixel y
    // The overlay projection maps pixel (0, 0) to the top-left corner of clip space.
    const glm::vec4 topLeft = list.passes.back().projection * glm::vec4(0, 0, 0, 1);
    EXPECT_FLOAT_EQ(topLeft.x, -1.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1.0f);
}

TEST_F(FrontendTest, ParticlesFaceTheCameraAndLinesHaveTheirWidth) {
    CameraDesc cam;
    // An oblique view, so a billboard that merely lay along the world axes would fail the checks
    // below.
    const glm::vec3 eye(10, 5, 10);
    cam.view = glm::lookAt(eye, glm::vec3(0), glm::vec3(0, 1, 0));
    cam.projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
    frame.cameras.push_back(cam);
    ParticleSystemInstance smoke;
    smoke.particles = {{{0, 0, 0}, 2.0f, glm::vec4(1)}, {{1, 0, 0}, 1.0f, glm::vec4(1)}};
    frame.particleSystems.push_back(smoke);
    LineInstance laser;
    laser.from = {-3, 0, 0};
    laser.to = {3, 0, 0};
    laser.width = 0.2f;
    frame.lines.push_back(laser);
    const CommandList& list = run();
    ASSERT_EQ(list.quads.size(), 3u);
    // The camera looks from the eye at the origin, so this is its viewing direction.
    const glm::vec3 forward = glm::normalize(-eye);
    EXPECT_EQ(renderer.stats().instancesOf(DrawKind::Particle), 2u);
    EXPECT_EQ(renderer.stats().drawCallsOf(DrawKind::Line), 1u);
    // Particle billboards lie in the view plane; the ribbon spans the segment and turns to the eye.
    for (const QuadInstanceData& q : list.quads) {
        // Half the line's length of 6 is 3, well above the half size of either particle, so the
        // length tells the ribbon apart.
        if (glm::length(q.halfX) > 2.5f) {
            EXPECT_FLOAT_EQ(glm::length(q.halfX), 3.0f);
            EXPECT_NEAR(glm::length(q.halfY), 0.1f, 1e-6);
            // The ribbon's width runs at right angles both to the segment and to the direction of
            // the eye, which turns its flat side towards the viewer.
            EXPECT_NEAR(glm::dot(q.halfY, glm::vec3(1, 0, 0)), 0.0f, 1e-6);
            EXPECT_NEAR(glm::dot(q.halfY, glm::normalize(eye - q.center)), 0.0f, 1e-6);
        } else {
            EXPECT_NEAR(glm::dot(q.halfX, forward), 0.0f, 1e-5);
            EXPECT_NEAR(glm::dot(q.halfY, forward), 0.0f, 1e-5);
        }
    }
}

TEST_F(FrontendTest, TextLaysOutGlyphsPerLineAndAlignsInsideUiRects) {
    if (!renderer.hasFont()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    frame.cameras.push_back(forwardCamera());
    UiItem left, right;
    // The same box, text and size for both, so alignment alone makes the difference: x runs from
    // 100 to 500 and y from 100 to 150.
    left.rect = right.rect = {100, 100, 400, 50};
    left.text = right.text = "Game paused";
    left.align = TextAlign::Left;
    right.align = TextAlign::Right;
    left.textSize = right.textSize = 30;
    frame.ui = {left, right};
    Text3DInstance counter;
    counter.text = "0/50\nA";
    counter.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -10));
    frame.texts.push_back(counter);

    const CommandList& list = run();
    EXPECT_EQ(renderer.stats().instancesOf(DrawKind::UiText), 20u); // 10 visible glyphs each; no quad for the space
    // Four glyphs on the first line and one on the second; the line break makes no quad.
    EXPECT_EQ(renderer.stats().instancesOf(DrawKind::Text), 5u);
    // Both labels share the 30 px atlas, so they batch into one draw: the left one's ten glyphs first.
    const DrawCommand* ui = nullptr;
    for (const DrawCommand& c : list.commands)
        if (c.kind == DrawKind::UiText) ui = &c;
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->count, 20u);
    float minX = 1e9f, maxX = -1e9f;
    for (std::uint32_t k = ui->first; k < ui->first + 10; ++k) {
        // The centre minus the half width is a glyph's left edge. The least of these must touch
        // the box's left side, and below the greatest right edge of the other label must touch the
        // right side.
        minX = std::min(minX, list.quads[k].center.x - list.quads[k].halfX.x);
        EXPECT_GT(list.quads[k].center.y, 100.0f);
        EXPECT_LT(list.quads[k].center.y, 150.0f);
    }
    for (std::uint32_t k = ui->first + 10; k < ui->first + 20; ++k)
        maxX = std::max(maxX, list.quads[k].center.x + list.quads[k].halfX.x);
    // The 4 pixel tolerance leaves room for the blank margin that glyphs have at their sides.
    EXPECT_NEAR(minX, 100.0f, 4.0f);
    EXPECT_NEAR(maxX, 500.0f, 4.0f);
    // 3D text: the second line ("A", the last glyph) sits one line below the first.
    const DrawCommand* text = nullptr;
    for (const DrawCommand& c : list.commands)
        if (c.kind == DrawKind::Text) text = &c;
    ASSERT_NE(text, nullptr);
    const float firstLineY = list.quads[text->first].center.y;
    // Index 4 follows the four glyphs of "0/50". World y points up, so the lower line has the
    // smaller value; the tolerance covers glyphs of different heights, whose centres differ.
    const float secondLineY = list.quads[text->first + 4].center.y;
    EXPECT_NEAR(firstLineY - secondLineY, 1.0f, 0.2f);
    EXPECT_NEAR(list.quads[text->first].center.z, -10.0f, 1e-5);
}

TEST_F(FrontendTest, BadTextureDataIsLoggedAndReadsAsNoTexture) {
    testing_support::LogCapture log;
    // An id of 0 means no texture. Failed loads return it and log the name once, so a bad asset
    // can be found.
    EXPECT_EQ(renderer.createTextureFromPng({1, 2, 3, 4}, "2D/Broken.png"), 0u);
    EXPECT_EQ(log.count("2D/Broken.png"), 1u);
    // A 2 by 2 image needs 2 * 2 * 4 = 16 bytes, so two bytes are refused.
    EXPECT_EQ(renderer.createTexture(2, 2, {255, 255}), 0u);
    EXPECT_EQ(renderer.loadTextureFile("no/such/file.png"), 0u);
    EXPECT_EQ(log.count("no/such/file.png"), 1u);
    // None of the failed attempts may leave a texture behind in the backend.
    EXPECT_EQ(backend.textureCount(), 0u);

    const TextureId id = renderer.createTexture(2, 1, {0, 0, 0, 255, 9, 9, 9, 255});
    EXPECT_NE(id, 0u);
    EXPECT_EQ(renderer.textureSize(id), glm::ivec2(2, 1));
    EXPECT_TRUE(backend.hasTexture(id));
    // Release must clear both sides: the backend's texture and the size the renderer remembers,
    // which then reads as zero.
    renderer.releaseTexture(id);
    EXPECT_FALSE(backend.hasTexture(id));
    EXPECT_EQ(renderer.textureSize(id), glm::ivec2(0));
}

TEST(FontAtlas, RejectsDataThatIsNotAFont) {
    std::string error;
    // Failure is reported by a null result together with an error text, not by an exception.
    EXPECT_EQ(FontAtlas::create({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!'}, 32, error), nullptr);
    EXPECT_FALSE(error.empty());
    NullBackend backend;
    Renderer renderer(backend);
    testing_support::LogCapture log;
    // Through the renderer the same kind of failure gives false and one log entry with the given
    // name.
    EXPECT_FALSE(renderer.setFont({0, 1, 2}, "fonts/Broken.ttf"));
    EXPECT_EQ(log.count("fonts/Broken.ttf"), 1u);
}
