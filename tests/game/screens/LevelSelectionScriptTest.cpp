/*
 * Tests the level selection by building a strip of ten cards with a play button and a lock dialog,
 * then tapping, swiping or calling the script directly. build wires the script, and a first frame
 * lets it read the stored progress before a test acts. Taps pass through screen pixels and
 * colliders, so the layout, the camera and the pixel conversion have to agree. Outcomes show in
 * the script's fields, the stored level and unlocked count, GameConstants and the active scene.
 */
#include "game/screens/LevelSelectionScript.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/render/UiButton.h"
#include "engine/resources/Resources.h"
#include "game/core/GameConstants.h"
#include "tests/game/screens/ScreenTestSupport.h"

using engine::SceneObject;
using engine::StoredSettings;
using game::LevelSelectionScript;

namespace {

class LevelSelectionTest : public screens_test::ScreenTest {
protected:
    /// Ten 1-unit cards in a row on the strip, play button and OK below, the lock dialog at y -5.
    LevelSelectionScript* build() {
        camera();
        auto sprite = engine::Resources::add<engine::Sprite>("test/card", engine::Sprite::solid(100, 100, {1, 1, 1, 1}));
        auto tapTarget = [&](const char* name, glm::vec3 at, SceneObject* parent = nullptr) {
            SceneObject* o = world->object(name, parent);
            o->transform().setPosition(at);
            o->addComponent<engine::SpriteDrawer>()->sprite = sprite;
            // Taps are ray casts: the card's collider covers its 1-unit sprite.
            o->addComponent<engine::BoxCollider>()->size = {1, 1, 0.1f};
            return o;
        };
        strip = world->object("Strip");
        auto* s = world->object("LevelSelection")->addComponent<LevelSelectionScript>();
        // Cards sit at x = -4.5 to 4.5 in steps of one and are added in order, so index i is level
        // i + 1. They start locked and not interactable, which leaves the unlocking to the script.
        // Lock must stay the first child, because locked() reads child(0).
        for (int i = 0; i < 10; ++i) {
            SceneObject* card = tapTarget(("Card" + std::to_string(i + 1)).c_str(), {-4.5f + i, 2, 0}, strip);
            card->addComponent<engine::UiButton>()->interactable = false;
            world->object("Lock", card);
            s->LevelImages.push_back(card);
        }
        preview = tapTarget("LevelImage", {0, -1, 0});
        preview->layer = 2; // not a tap target
        s->imagesObj = strip;
        s->driveBtn = tapTarget("Play", {3, -3, 0});
        s->lockDialogOkButton = tapTarget("Ok", {-3, -3, 0});
        s->lockDialog = world->object("LockDialog");
        s->lockDialog->transform().setPosition({0, -5, 0});
        s->loadingImage = world->object("Loading");
        s->loadingImage->setActive(false);
        s->SkipButton = world->object("Skip");
        s->text = world->object("Objective")->addComponent<engine::Text3D>();
        return s;
    }
    /// Top-left pixel of a world point on the 1280 x 720 screen, for the camera above.
    static glm::vec2 pixel(glm::vec2 world) { return {640 + world.x * 72, 360 - world.y * 72}; }
    // Takes a zero-based index. A card counts as locked only when its Lock child is shown and its
    // button cannot be used.
    static bool locked(LevelSelectionScript* s, int card) {
        SceneObject* c = s->LevelImages[static_cast<std::size_t>(card)].get();
        return c->child(0)->activeSelf() && !c->getComponent<engine::UiButton>()->interactable;
    }
    SceneObject* strip = nullptr;
    SceneObject* preview = nullptr;
};

TEST_F(LevelSelectionTest, CardsLockedByTheUnlockedCount) {
    for (const auto& [stored, open] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{3, 3}, std::pair{10, 10}}) {
        SCOPED_TRACE(stored);
        SetUp();
        // Zero means that nothing is stored. The script must then write 1 itself, so the first
        // level is open on a fresh start.
        if (stored) StoredSettings::setInt("UnlockedLevel", stored);
        auto* s = build();
        world->frame();
        EXPECT_EQ(StoredSettings::getInt("UnlockedLevel"), open);
        // With 3 levels open, indices 0 to 2 are unlocked and 3 to 9 are locked.
        for (int i = 0; i < 10; ++i) EXPECT_EQ(locked(s, i), i >= open) << i;
        EXPECT_EQ(s->text->text, "Kill 3 ParaTroopers");
        TearDown();
    }
}

TEST_F(LevelSelectionTest, TapACardThenPlayStartsIt) {
    StoredSettings::setInt("UnlockedLevel", 3);
    auto* s = build();
    world->frame();
    // The card centre (-3.5, 2) becomes pixel (640 - 252, 360 - 144) = (388, 216), as one unit is
    // 72 pixels and screen y grows downwards.
    tap(pixel({-3.5f, 2}));  // card 2
    EXPECT_EQ(s->levelNum, 2);
    EXPECT_EQ(StoredSettings::getInt("Level"), 2);
    EXPECT_EQ(s->text->text, "Kill 3 Troops & Destroy 2 Tanks");
    tap(pixel({3, -3}));
    EXPECT_EQ(engine::SceneManager::activeName(), "Level_1");
    // levelNo is zero-based, so the chosen level 2 is handed to the game scene as 1.
    EXPECT_EQ(game::GameConstants::levelNo, 1);
}

// A locked card can still be selected; the lock takes effect when Play is tapped, which slides the
// dialog to y 0 instead of loading. Closing the dialog keeps level 5 selected, so Select must
// refuse it too.
TEST_F(LevelSelectionTest, LockedCardOpensTheLockDialogAndOkClosesIt) {
    StoredSettings::setInt("UnlockedLevel", 3);
    auto* s = build();
    world->frame();
    tap(pixel({-0.5f, 2}));  // card 5
    EXPECT_EQ(s->levelNum, 5);
    tap(pixel({3, -3}));
    world->seconds(1.2);
    EXPECT_EQ(engine::SceneManager::activeName(), "Test");
    EXPECT_NEAR(s->lockDialog->transform().position().y, 0.0f, 1e-3f);
    tap(pixel({-3, -3}));
    world->seconds(1.2);
    EXPECT_NEAR(s->lockDialog->transform().position().y, -5.0f, 1e-3f);
    s->Select();  // locked: nothing
    world->frame();
    EXPECT_EQ(engine::SceneManager::activeName(), "Test");
}

// The screen opens with level 1 selected and does not take up the stored 7. Select has to
// overwrite that old value, or the stored level and levelNo would disagree about which level is
// running.
TEST_F(LevelSelectionTest, SelectStoresTheLevelItStarts) {
    StoredSettings::setInt("UnlockedLevel", 5);
    StoredSettings::setInt("Level", 7);  // left from an earlier visit
    auto* s = build();
    world->frame();
    s->Select();
    world->frame();
    EXPECT_EQ(engine::SceneManager::activeName(), "Level_1");
    EXPECT_EQ(StoredSettings::getInt("Level"), 1);
    EXPECT_EQ(game::GameConstants::levelNo, 0);
}

// levelSelect takes an index, so 4 selects level 5. The chosen card alone becomes
// non-interactable; the others are switched on, even those beyond the unlocked count. Indices
// outside the ten cards, such as 12 and -1, leave the selection unchanged.
TEST_F(LevelSelectionTest, LevelSelectSetsInteractableAndChecksTheIndex) {
    auto* s = build();
    world->frame();
    s->levelSelect(4);
    EXPECT_EQ(s->levelNum, 5);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s->LevelImages[static_cast<std::size_t>(i)]->getComponent<engine::UiButton>()->interactable, i != 4);
    s->levelSelect(12);
    s->levelSelect(-1);
    EXPECT_EQ(s->levelNum, 5);
}

TEST_F(LevelSelectionTest, SetBulletCountsTable) {
    auto* s = build();
    // Levels are zero-based here: 0 to 9 have their own counts, and values outside that range,
    // including -1, give 20.
    const std::pair<int, int> table[] = {{0, 10}, {1, 12}, {2, 12}, {3, 8},  {4, 10},  {5, 12}, {6, 15},
                                         {7, 15}, {8, 18}, {9, 18}, {10, 20}, {11, 20}, {-1, 20}};
    for (const auto& [level, shots] : table) {
        s->setBulletCounts(level);
        EXPECT_EQ(game::GameConstants::bulletCountForLevel, shots) << level;
    }
}

TEST_F(LevelSelectionTest, LevelRewardUnlocksOneMoreUpToTen) {
    for (const auto& [before, after] : {std::pair{4, 5}, std::pair{9, 10}, std::pair{10, 10}}) {
        SCOPED_TRACE(before);
        SetUp();
        StoredSettings::setInt("UnlockedLevel", before);
        auto* s = build();
        world->frame();
        // The reward is called through the static Instance, which must point to the script just
        // built. The new card has to open at once, since no frame runs before the check, and the
        // selected level stays at 1.
        LevelSelectionScript::Instance->LevelReward();
        EXPECT_EQ(StoredSettings::getInt("UnlockedLevel"), after);
        EXPECT_FALSE(locked(s, after - 1));
        EXPECT_EQ(s->levelNum, 1);
        TearDown();
    }
}

TEST_F(LevelSelectionTest, SkipButtonNeedsAVideoAndALevelToSkipTo) {
    struct Case {
        bool video;
        int level, unlocked;
        bool shown;
    };
    // The first two cases differ only in the video. The last two have one but still hide the
    // button: level 10 has no level after it, and in the other case all ten levels are already
    // unlocked.
    for (const Case& c : {Case{true, 3, 3, true}, Case{false, 3, 3, false}, Case{true, 10, 9, false},
                         Case{true, 4, 10, false}}) {
        SetUp();
        useAds(c.video);
        StoredSettings::setInt("Level", c.level);
        StoredSettings::setInt("UnlockedLevel", c.unlocked);
        auto* s = build();
        world->frame();
        EXPECT_EQ(s->SkipButton->activeSelf(), c.shown) << c.video << " " << c.level << " " << c.unlocked;
        TearDown();
    }
}

TEST_F(LevelSelectionTest, StripEasesBackIntoBounds) {
    // Positions outside the limits ease to a resting point, so 9 returns to 0 and -90 to -76,
    // while -40 lies within bounds and must not drift.
    for (const auto& [from, to] : {std::pair{9.0f, 0.0f}, std::pair{-90.0f, -76.0f}, std::pair{-40.0f, -40.0f}}) {
        SCOPED_TRACE(from);
        SetUp();
        build();
        world->frame();
        strip->transform().setPosition({from, 0, 0});
        world->seconds(1.5);
        EXPECT_NEAR(strip->transform().position().x, to, 1e-3f);
        TearDown();
    }
}

TEST_F(LevelSelectionTest, FastSwipeMovesTheStripAndThrowsItFurther) {
    auto* s = build();
    s->touchRect = engine::Rect{0, 0, 1280, 720};
    world->frame();
    engine::Input::touchDown(0, {600, 360});
    world->frame();
    engine::Input::touchMove(0, {625, 360});
    world->frame();
    // The finger moved 25 pixels between the two frames, and the strip follows by 0.25 units, a
    // hundredth of a unit per pixel.
    s->onScreenTouchObjectTranslateFunction(strip);
    EXPECT_NEAR(strip->transform().position().x, 0.25f, 1e-4f);
    // Thrown towards 10.25, it passes the right limit (8) and eases back to 0.
    float furthest = 0;
    // The peak is recorded on each of the 120 frames because the strip turns back after passing
    // the limit, so its final position alone would not show the throw.
    for (int i = 0; i < 120; ++i) {
        world->frame();
        furthest = std::max(furthest, strip->transform().position().x);
    }
    EXPECT_GT(furthest, 8.0f);
    world->seconds(1.0);
    EXPECT_NEAR(strip->transform().position().x, 0.0f, 1e-3f);
    // Input is shared state, so the finger is lifted before the test ends.
    engine::Input::touchUp(0, {625, 360});
}

} // namespace
