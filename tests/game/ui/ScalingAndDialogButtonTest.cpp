/*
 * Checks how UI sizes adapt to the screen and how a tapped dialog button behaves. The scaling
 * tests set the static screen size first and then compare the helpers and MultiResGameObject with
 * numbers worked out by hand. The button tests build a button with sprite, collider and click
 * handler, feed it touches in pixels and let world time run, since its scale changes over several
 * frames. Clicks are collected in the fixture, so a test can tell which object raised one and how
 * often.
 */
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/resources/Resources.h"
#include "game/ui/DialogButton.h"
#include "game/ui/MultiResGameObject.h"
#include "game/ui/Utils.h"
#include "game/ui/UtilsGUITexture.h"
#include "tests/game/screens/ScreenTestSupport.h"

using engine::SceneObject;

namespace {

class UiTest : public screens_test::ScreenTest {};

TEST_F(UiTest, DesignSizeScalingTable) {
    struct Case {
        int w, h;
        float x400, y240, stretch960x640, ratioX, ratioY;
    };
    // The expected values fit an 800 x 480 design for getX and getY (400 * 1920 / 800 = 960) and a
    // 960 x 640 design for the ratios (1920 / 960 = 2, 1080 / 640 = 1.6875). The stretch is 640 /
    // 960 * 1920 / 1080 = 1.185185.
    for (const Case& c : {Case{1920, 1080, 960, 540, 1.185185f, 2, 1.6875f}, Case{960, 640, 480, 320, 1, 1, 1},
                          Case{2400, 1080, 1200, 540, 1.481481f, 2.5f, 1.6875f}}) {
        SCOPED_TRACE(c.w);
        engine::Screen::setSize(c.w, c.h);
        engine::Screen::setDisplay({c.w, c.h}, 160);
        EXPECT_FLOAT_EQ(game::Utils::getX(400), c.x400);
        EXPECT_FLOAT_EQ(game::Utils::getY(240), c.y240);
        EXPECT_NEAR(game::Utils::stretchFactor(960, 640), c.stretch960x640, 1e-5f);
        EXPECT_FLOAT_EQ(game::UtilsGUITexture::getRatioOfX(), c.ratioX);
        EXPECT_FLOAT_EQ(game::UtilsGUITexture::getRatioOfY(), c.ratioY);
    }
    // The screen is still 2400 x 1080 from the last case: 480 * 2.5 = 1200, half of 2400.
    EXPECT_FLOAT_EQ(game::UtilsGUITexture::getScaledWidth(480), 0.5f);
    EXPECT_FLOAT_EQ(game::UtilsGUITexture::getScaledHeight(160), 0.25f);
}

TEST_F(UiTest, MultiResStretchesXAndFitsBackgrounds) {
    engine::Screen::setSize(2400, 1080);
    SceneObject* o = world->object("Panel");
    o->transform().setLocalPosition({3, 1, 0});
    o->addComponent<game::MultiResGameObject>();
    // The size changes between adding the component and the first frame, so a set-up done on
    // adding would give 1.481481 instead.
    engine::Screen::setSize(1920, 1080);
    world->frame();
    // Set-up ran on the 1920 x 1080 screen: f = 640 / 960 * 1920 / 1080.
    EXPECT_NEAR(o->transform().localScale().x, 1.185185f, 1e-5f);
    EXPECT_NEAR(o->transform().localPosition().x, 3 * 1.185185f, 1e-5f);
    EXPECT_FLOAT_EQ(o->transform().localScale().y, 1);

    auto cam = camera();
    SceneObject* bg = world->object("Background");
    bg->addComponent<engine::SpriteDrawer>()->sprite =
        engine::Resources::add<engine::Sprite>("test/bg", engine::Sprite::solid(1000, 500, {1, 1, 1, 1}));
    auto* fit = bg->addComponent<game::MultiResGameObject>();
    fit->isBackground = true;
    fit->camera = cam;
    world->frame();
    // The 1000 x 500 sprite is 10 x 5 units at 100 pixels per unit. Filling a 16:9 view 10 units
    // high takes 17.78 / 10 across and 10 / 5 up.
    EXPECT_NEAR(bg->transform().localScale().x, 16.0f / 9.0f, 1e-5f);
    EXPECT_NEAR(bg->transform().localScale().y, 2.0f, 1e-5f);
}

class DialogButtonTest : public screens_test::ScreenTest {
protected:
    game::DialogButton* button(const char* name, glm::vec3 at) {
        SceneObject* o = world->object(name);
        o->transform().setPosition(at);
        o->addComponent<engine::SpriteDrawer>()->sprite = normal;
        // Taps are ray casts: the button's collider covers its 1-unit sprite.
        o->addComponent<engine::BoxCollider>()->size = {1, 1, 0.1f};
        auto* b = o->addComponent<game::DialogButton>();
        // With both off, the tests can expect a resting scale of 1 and a button that stays at
        // `at`.
        b->MultiresPosition = b->MultiresScale = false;
        b->hasTexture = true;
        b->texture1 = normal;
        b->texture2 = pressed;
        b->TouchDown_Click_Event.subscribe(nullptr, [this](engine::Ref<SceneObject> s) { clicks.push_back(s.get()); });
        return b;
    }
    void SetUp() override {
        ScreenTest::SetUp();
        normal = engine::Resources::add<engine::Sprite>("test/btn", engine::Sprite::solid(100, 100, {1, 1, 1, 1}));
        pressed = engine::Resources::add<engine::Sprite>("test/btnDown", engine::Sprite::solid(100, 100, {0, 0, 1, 1}));
        SceneObject* hud = world->object("HUDCamera");
        hud->tag = "HUDCamera";
        hud->transform().setPosition({0, 0, -10});
        hud->addComponent<engine::Camera>()->orthographic = true;
    }
    // Maps a world point to a pixel on a 1280 x 720 screen with y pointing down. A view 10 units
    // high gives 72 pixels per unit, so (3, 0) becomes (856, 360).
    static glm::vec2 pixel(glm::vec2 w) { return {640 + w.x * 72, 360 - w.y * 72}; }
    engine::Ref<engine::Sprite> normal, pressed;
    std::vector<SceneObject*> clicks;
};

TEST_F(DialogButtonTest, TapRaisesTheClickWithPressedLookMeanwhile) {
    auto* b = button("Yes", {0, 0, 0});
    world->frame();
    engine::Input::touchDown(0, pixel({0, 0}));
    // Half a second lets the shrink come close to its end at half size; a single frame would not.
    world->seconds(0.5);
    EXPECT_TRUE(b->isTouchDown);
    EXPECT_EQ(b->render->sprite, pressed);
    EXPECT_NEAR(b->transform().localScale().x, 0.5f, 0.05f);
    engine::Input::touchUp(0, pixel({0, 0}));
    world->seconds(0.6);
    EXPECT_FALSE(b->isTouchDown);
    EXPECT_EQ(b->render->sprite, normal);
    EXPECT_NEAR(b->transform().localScale().x, 1.0f, 1e-3f);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], &b->sceneObject());
}

// Both buttons report into the same `clicks`, so the empty list proves that neither the button
// left nor the one under the release was clicked.
TEST_F(DialogButtonTest, SlidingOffOrOntoAnotherButtonRaisesNothing) {
    auto* a = button("A", {-3, 0, 0});
    button("B", {3, 0, 0});
    world->frame();
    engine::Input::touchDown(0, pixel({-3, 0}));
    world->frame();
    engine::Input::touchMove(0, pixel({3, 0}));
    world->frame();
    engine::Input::touchUp(0, pixel({3, 0}));
    world->seconds(0.6);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(a->selected.exists());
    EXPECT_NEAR(a->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(DialogButtonTest, WithoutTexturesItShrinksButKeepsItsPicture) {
    auto* b = button("Plain", {0, 0, 0});
    b->hasTexture = false;
    world->frame();
    engine::Input::touchDown(0, pixel({0, 0}));
    world->seconds(0.5);
    EXPECT_LT(b->transform().localScale().x, 0.9f);
    EXPECT_EQ(b->render->sprite, normal);
    engine::Input::touchUp(0, pixel({0, 0}));
    // One frame after the release is enough for the click, which therefore does not wait for the
    // button to grow back.
    world->frame();
    EXPECT_EQ(clicks.size(), 1u);
}

} // namespace
