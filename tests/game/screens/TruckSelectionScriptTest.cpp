// The gun selection screen on a small rig built in code: arrows, back, select and price buttons with box
// colliders in front of the HUD camera, the gun models under their parent, the detail bars and the three
// dialogs with dialog buttons. Dialog taps are completed clicks raised on the buttons' events.
#include "game/screens/TruckSelectionScript.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "game/core/GameConstants.h"
#include "game/core/StoredKeys.h"
#include "game/ui/DialogButton.h"
#include "tests/game/screens/ScreenTestSupport.h"

#include <optional>

using engine::SceneObject;
using engine::StoredSettings;
using game::TruckSelectionScript;

namespace {

namespace keys = game::keys;

// Drives the gun selection script on a rig made in code and checks its dialogs, payments and level
// starts. build() creates the objects, fills the script's references and runs the first frame, so
// what the screen reads at its start has to be stored before it. press() hands a button to the
// script as if it had been hit, click() raises a dialog button's event, and openDialog() lets the
// tweens finish and tells from the heights which dialog is open. Tables that need a fresh screen
// per row call TearDown() and SetUp() themselves.
enum class Dialog { None, Unlock, Cash, Recommendation };

class TruckSelectionTest : public screens_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // These are statics that the base fixture does not reset, so a value left by one test
        // would reach the next.
        game::GameConstants::levelNo = 0;
        game::GameConstants::gunIndex = 0;
    }
    void TearDown() override {
        engine::StoredSettings::deleteAll();
        ScreenTest::TearDown();
    }

    /// The screen with `gunCount` gun models; set-up runs in the first frame.
    TruckSelectionScript* build(int gunCount = 10) {
        auto* cam = camera();
        s = world->object("TruckSelection")->addComponent<TruckSelectionScript>();
        s->HudCamera = cam;
        // Thin boxes at z 0, in the way of rays that the camera at z -10 sends along +Z. Right, at
        // x 6 and 1.5 wide, covers x 5.25 to 6.75.
        auto button = [&](const char* name, glm::vec2 at) {
            SceneObject* o = world->object(name);
            o->transform().setPosition({at.x, at.y, 0});
            o->addComponent<engine::BoxCollider>()->size = {1.5f, 1, 0.2f};
            return o;
        };
        s->leftButton = button("Left", {-6, 0});
        s->rightButton = button("Right", {6, 0});
        s->backButton = button("Back", {-7, 4});
        s->selectButton = button("Select", {6, -4});
        s->gunPrice = button("Price", {0, -3});
        s->totalEarningTxt = world->object("Cash");
        s->totalEarningTxt->addComponent<engine::Text3D>();
        s->lockedImage = world->object("Lock");
        s->gunName = world->object("GunName")->addComponent<engine::Text3D>();
        s->gunParent = world->object("Guns");
        // The script's guns list is not filled here: the set-up in the first frame makes it, with
        // one entry for each of these children.
        for (int i = 0; i < gunCount; ++i) world->object("Gun" + std::to_string(i + 1), &*s->gunParent);
        for (int i = 0; i < 4; ++i) {
            SceneObject* d = world->object("Detail" + std::to_string(i));
            d->transform().setLocalScale({1, 0.2f, 1});
            s->details.emplace_back(d);
        }
        // The fourth detail is the price text; the first three are the bars.
        s->details[3]->addComponent<engine::Text3D>();
        auto dialog = [&](const char* name, float x) {
            SceneObject* d = world->object(name);
            // Closed dialogs rest at y -6, and the x of 20, 40 and 60 keeps them clear of the
            // screen buttons and of one another: the view ends about 8.9 units from the centre.
            d->transform().setPosition({x, -6, 0});
            d->addComponent<engine::SpriteDrawer>()->sortingLayer = 3;
            return d;
        };
        auto dialogButton = [&](SceneObject* dialog, const char* name) {
            SceneObject* b = world->object(name, dialog);
            b->addComponent<game::DialogButton>()->cam = cam;
            return b;
        };
        s->unlockDialog = dialog("UnlockDialog", 20);
        s->unlockDialogYesButton = dialogButton(&*s->unlockDialog, "Yes");
        s->unlockDialogNoButton = dialogButton(&*s->unlockDialog, "No");
        s->cashDialog = dialog("CashDialog", 40);
        s->cashDialogButton = dialogButton(&*s->cashDialog, "Ok");
        s->recommendationDialog = dialog("RecommendationDialog", 60);
        s->recommendationDialogYesButton = dialogButton(&*s->recommendationDialog, "Yes");
        s->recommendationDialogNoButton = dialogButton(&*s->recommendationDialog, "No");
        s->recommendationDialogText = world->object("Text", &*s->recommendationDialog)->addComponent<engine::Text3D>();
        world->frame();
        return s;
    }

    /// A completed tap on a dialog button.
    static void click(const engine::Ref<SceneObject>& button) {
        // The event carries the button as its sender, which matters: the cash dialog stays open
        // when another button is named.
        button->getComponent<game::DialogButton>()->TouchDown_Click_Event.raise(button);
    }
    void press(const engine::Ref<SceneObject>& button) {
        // No ray and no active check come first, so a hidden button can be pressed this way too.
        s->buttonFunctions(button);
        world->frame();
    }
    // Moves to the right only, so rows must come in rising order when one screen is reused. The
    // index must be below the number of guns: at the last gun the press changes nothing and the
    // loop would not end.
    void showGun(int index) {
        while (s->selectedGun < index) press(s->rightButton);
    }
    /// Which dialog stands in view after its tween has run.
    Dialog openDialog() {
        world->seconds(1.2);
        std::optional<Dialog> open;
        for (auto [dialog, object] : {std::pair{Dialog::Unlock, s->unlockDialog}, {Dialog::Cash, s->cashDialog},
                                      {Dialog::Recommendation, s->recommendationDialog}}) {
            const float y = object->transform().position().y;
            // A height within 0.001 of -1 is open. Anything else has to be at -6, so a dialog
            // stuck halfway fails the test and is not taken for a closed one.
            if (std::abs(y - (-1.0f)) < 1e-3f) {
                EXPECT_FALSE(open) << "two dialogs open";
                open = dialog;
            } else {
                EXPECT_NEAR(y, -6.0f, 1e-3f);
            }
        }
        return open.value_or(Dialog::None);
    }
    /// Top-left pixel of a world point on the 1280 x 720 screen, for the camera of the test world.
    static glm::vec2 pixel(glm::vec2 w) { return {640 + w.x * 72, 360 - w.y * 72}; }
    std::string cashText() const { return s->totalEarningTxt->getComponent<engine::Text3D>()->text; }
    std::string priceText() const { return s->details[3]->getComponent<engine::Text3D>()->text; }

    TruckSelectionScript* s = nullptr;
};

TEST_F(TruckSelectionTest, FirstVisitShowsGunOneUnlockedWithTheLeftArrowHidden) {
    StoredSettings::setInt(keys::unlockGun(1), 0);
    StoredSettings::setInt(keys::TotalEarning, 1200);
    build();
    EXPECT_EQ(StoredSettings::getInt(keys::unlockGun(1)), 1);
    // Indexed by levelNo, with gun numbers from 1: index 3 asks for gun 2 and index 8 for gun 4.
    EXPECT_EQ(s->gunsForLevel, std::vector<int>({1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 6}));
    ASSERT_EQ(s->guns.size(), 10u);
    EXPECT_TRUE(s->guns[0]->activeSelf());
    for (std::size_t i = 1; i < s->guns.size(); ++i) EXPECT_FALSE(s->guns[i]->activeSelf());
    EXPECT_EQ(s->gunName->text, "Gun 1");
    EXPECT_EQ(cashText(), "1200$");
    EXPECT_FALSE(s->leftButton->activeSelf());
    EXPECT_TRUE(s->rightButton->activeSelf());
    EXPECT_FALSE(s->isLocked);
    EXPECT_FALSE(s->lockedImage->activeSelf());
    EXPECT_FALSE(s->gunPrice->activeSelf());
    // The recommended number draws above its dialog's picture.
    EXPECT_EQ(s->recommendationDialogText->sortingLayer, 4);
    EXPECT_EQ(s->recommendationDialogText->sortingOrder, 1);
    EXPECT_TRUE(s->clickSource.exists());
}

TEST_F(TruckSelectionTest, ASingleGunHidesBothArrows) {
    // With one gun, index 0 is both the first and the last, so each end hides its arrow.
    build(1);
    EXPECT_FALSE(s->leftButton->activeSelf());
    EXPECT_FALSE(s->rightButton->activeSelf());
}

TEST_F(TruckSelectionTest, ArrowsBrowseTheGunsAndStopAtBothEnds) {
    build(3);
    press(s->rightButton);
    press(s->rightButton);
    EXPECT_EQ(s->selectedGun, 2);
    EXPECT_EQ(s->gunName->text, "Gun 3");
    EXPECT_TRUE(s->guns[2]->activeSelf());
    EXPECT_FALSE(s->guns[1]->activeSelf());
    EXPECT_FALSE(s->rightButton->activeSelf());
    EXPECT_TRUE(s->leftButton->activeSelf());
    press(s->rightButton); // hidden arrow called by name: nothing changes
    EXPECT_EQ(s->selectedGun, 2);
    for (int i = 0; i < 3; ++i) press(s->leftButton);
    EXPECT_EQ(s->selectedGun, 0);
    EXPECT_TRUE(s->guns[0]->activeSelf());
}

struct GunCase {
    int index;
    const char* price;
    glm::vec3 bars; // local x scales of bars 0..2
};

TEST_F(TruckSelectionTest, EachGunShowsItsBarsPriceAndLock) {
    const GunCase cases[] = {
        {0, "0", {0.1f, 0.2f, 0.15f}},    {1, "1500", {0.3f, 0.4f, 0.45f}},  {2, "2000", {0.45f, 0.55f, 0.4f}},
        {3, "4000", {0.5f, 0.65f, 0.7f}}, {4, "6000", {0.8f, 0.75f, 0.85f}}, {5, "50,000", {0.9f, 0.92f, 0.89f}},
        {6, "", {0.1f, 0.2f, 0.15f}},     {7, "0", {0.1f, 0.2f, 0.15f}},     {9, "0", {0.1f, 0.2f, 0.15f}},
        {10, "0", {0.1f, 0.2f, 0.15f}}, // past the table: the bars keep the last values written
    };
    // Gun number 3 is index 2, the one gun besides the first that the lock check below expects to
    // be open.
    StoredSettings::setInt(keys::unlockGun(3), 1);
    build(12);
    for (const GunCase& c : cases) {
        SCOPED_TRACE(c.index);
        showGun(c.index);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(s->details[static_cast<std::size_t>(i)]->transform().localScale().x, c.bars[i]);
            EXPECT_FLOAT_EQ(s->details[static_cast<std::size_t>(i)]->transform().localScale().y, 0.2f);
        }
        EXPECT_EQ(priceText(), c.price);
        const bool locked = c.index != 0 && c.index != 2;
        EXPECT_EQ(s->isLocked, locked);
        EXPECT_EQ(s->lockedImage->activeSelf(), locked);
        EXPECT_EQ(s->gunPrice->activeSelf(), locked);
        EXPECT_EQ(s->details[3]->activeSelf(), locked);
    }
}

struct CashCase {
    int index;
    int balance;
    Dialog dialog;
};

TEST_F(TruckSelectionTest, TheCashTestIsStrictAndGunsPastSixAreNeverForSale) {
    // The balance must exceed the price: 1500 against 1500 gives the cash dialog, 1501 the unlock
    // dialog. From index 6 on, a balance of 1,000,000 still gives the cash dialog.
    const CashCase cases[] = {
        {1, 1500, Dialog::Cash},        {1, 1501, Dialog::Unlock},  {2, 2000, Dialog::Cash},
        {2, 2001, Dialog::Unlock},      {3, 4001, Dialog::Unlock},  {4, 6000, Dialog::Cash},
        {5, 50000, Dialog::Cash},       {5, 50001, Dialog::Unlock}, {6, 1000000, Dialog::Cash},
        {8, 1000000, Dialog::Cash},
    };
    for (const CashCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "gun index " << c.index << ", balance " << c.balance);
        // A new world for each row; otherwise the shown gun and stored values would carry over.
        // The framework's own SetUp() comes before the first pair and its TearDown() after the
        // last, so the calls stay balanced.
        TearDown();
        SetUp();
        StoredSettings::setInt(keys::TotalEarning, c.balance);
        build();
        showGun(c.index);
        // Select on a locked gun and the price button open the same dialog.
        press(s->selectButton);
        EXPECT_EQ(openDialog(), c.dialog);
        EXPECT_EQ(StoredSettings::getInt(keys::TotalEarning), c.balance) << "opening a dialog pays nothing";
    }
}

// The amount left is the balance less the price: 12500 - 6000 = 6500 for index 4.
struct UnlockCase {
    int index;
    int balance;
    int left;
};

TEST_F(TruckSelectionTest, YesPaysTheGunsPriceAndUnlocksIt) {
    // Apart from index 4 each balance is one above the price, the least that still buys, so 1 is
    // left.
    const UnlockCase cases[] = {{1, 1501, 1}, {2, 2001, 1}, {3, 4001, 1}, {4, 12500, 6500}, {5, 50001, 1}};
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.index);
        TearDown();
        SetUp();
        StoredSettings::setInt(keys::TotalEarning, c.balance);
        build();
        showGun(c.index);
        s->priceButtonClicked();
        ASSERT_EQ(openDialog(), Dialog::Unlock);
        click(s->unlockDialogYesButton);
        EXPECT_EQ(StoredSettings::getInt(keys::TotalEarning), c.left);
        EXPECT_EQ(StoredSettings::getInt(keys::unlockGun(c.index + 1)), 1);
        // After a purchase the text has spaces around the number, " 6500 $", where the opening
        // frame writes "1200$".
        EXPECT_EQ(cashText(), " " + std::to_string(c.left) + " $");
        EXPECT_FALSE(s->isLocked);
        world->seconds(1.2);
        EXPECT_NEAR(s->unlockDialog->transform().position().y, -6.0f, 1e-3f) << "closed again";
        EXPECT_FALSE(s->lockedImage->activeSelf());
        EXPECT_FALSE(s->gunPrice->activeSelf());
    }
}

TEST_F(TruckSelectionTest, YesRetestsTheBalanceAndNeverPaysTwice) {
    StoredSettings::setInt(keys::TotalEarning, 5000);
    build();
    showGun(1);
    s->showDialogs();
    ASSERT_EQ(openDialog(), Dialog::Unlock);
    click(s->unlockDialogYesButton);
    click(s->unlockDialogYesButton); // a second tap while the dialog closes
    EXPECT_EQ(StoredSettings::getInt(keys::TotalEarning), 3500);

    // The balance no longer passes when yes comes: nothing is paid, the price text is hidden anyway.
    showGun(2);
    s->showDialogs();
    ASSERT_EQ(openDialog(), Dialog::Unlock);
    // The dialog opened on 3500, above the price of 2000. Lowered to exactly 2000 the balance
    // fails the strict test, so yes pays nothing and gun 3 stays locked.
    StoredSettings::setInt(keys::TotalEarning, 2000);
    click(s->unlockDialogYesButton);
    EXPECT_EQ(StoredSettings::getInt(keys::TotalEarning), 2000);
    EXPECT_EQ(StoredSettings::getInt(keys::unlockGun(3)), 0);
    EXPECT_FALSE(s->details[3]->activeSelf());
    EXPECT_EQ(cashText(), " 2000 $");
    world->frame();
    EXPECT_TRUE(s->isLocked) << "the next frame shows the lock again";
}

TEST_F(TruckSelectionTest, NoAndOkCloseTheirDialogs) {
    // 1600 is above the 1500 of index 1 but below the 2000 of index 2, so the same balance opens
    // first the unlock and then the cash dialog.
    StoredSettings::setInt(keys::TotalEarning, 1600);
    build();
    showGun(1);
    s->showDialogs();
    ASSERT_EQ(openDialog(), Dialog::Unlock);
    click(s->unlockDialogNoButton);
    EXPECT_EQ(openDialog(), Dialog::None);
    EXPECT_EQ(StoredSettings::getInt(keys::TotalEarning), 1600);
    showGun(2);
    s->showDialogs();
    ASSERT_EQ(openDialog(), Dialog::Cash);
    s->CashDialogButtonClicked(s->unlockDialogNoButton); // another sender: stays open
    EXPECT_EQ(openDialog(), Dialog::Cash);
    click(s->cashDialogButton);
    EXPECT_EQ(openDialog(), Dialog::None);
}

struct StartCase {
    const char* name;
    int level;       // stored "Level"
    int levelNo;     // GameConstants.levelNo before select
    int gunIndex;    // shown gun
    bool advised;    // the recommendation dialog opens (then yes is pressed)
    const char* scene;
    int levelNoAfter;
    int gunIndexAfter; // GameConstants.gunIndex afterwards (7 = untouched)
};

TEST_F(TruckSelectionTest, SelectStartsTheLevelOrAdvisesAStrongerGun) {
    // Advice is given when the shown gun's number is below the one recommended for levelNo as it
    // stands before select. Index 0 is gun 1, and levelNo 3 recommends gun 2, so it is advised;
    // the stored level 10 with levelNo 2 is not, as that recommends gun 1. A stored level above 0
    // then loads Level_1 and sets levelNo to level - 1 and gunIndex to the shown gun; level 0
    // loads Level_0 and leaves both alone.
    const StartCase cases[] = {
        {"career, gun at the recommendation", 4, 0, 1, false, "Level_1", 3, 1},
        {"career level 10", 10, 2, 0, false, "Level_1", 9, 0},
        {"advised, play anyway", 4, 3, 0, true, "Level_1", 3, 0},
        {"advised at level index 11", 1, 11, 4, true, "Level_1", 0, 4},
        {"free mode", 0, 2, 1, false, "Level_0", 2, 7},
        {"free mode, advised, play anyway", 0, 3, 0, true, "Level_0", 3, 7},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StoredSettings::setInt(keys::Level, c.level);
        // Guns 2 to 6 are unlocked, since select on a locked gun would open a purchase dialog and
        // start nothing.
        for (int n = 2; n <= 6; ++n) StoredSettings::setInt(keys::unlockGun(n), 1);
        game::GameConstants::levelNo = c.levelNo;
        // 7 is the shown index in no row, so finding it afterwards proves the value was not
        // written.
        game::GameConstants::gunIndex = 7;
        build();
        showGun(c.gunIndex);
        press(s->selectButton);
        if (c.advised) {
            ASSERT_EQ(openDialog(), Dialog::Recommendation);
            EXPECT_EQ(s->recommendationDialogText->text,
                      std::to_string(TruckSelectionScript::recommendedGuns[static_cast<std::size_t>(c.levelNo)]));
            EXPECT_EQ(engine::SceneManager::activeName(), "Test");
            click(s->recommendationDialogYesButton);
            world->frame();
        }
        EXPECT_EQ(engine::SceneManager::activeName(), c.scene);
        EXPECT_EQ(StoredSettings::getInt(keys::Truck), c.gunIndex + 1);
        EXPECT_EQ(game::GameConstants::gunIndex, c.gunIndexAfter);
        EXPECT_EQ(game::GameConstants::levelNo, c.levelNoAfter);
    }
}

TEST_F(TruckSelectionTest, ChoosingAgainClosesTheRecommendation) {
    game::GameConstants::levelNo = 8; // gun 4 advised
    StoredSettings::setInt(keys::Level, 9);
    build();
    press(s->selectButton);
    ASSERT_EQ(openDialog(), Dialog::Recommendation);
    EXPECT_EQ(s->recommendationDialogText->text, "4");
    click(s->recommendationDialogNoButton);
    EXPECT_EQ(openDialog(), Dialog::None);
    EXPECT_EQ(engine::SceneManager::activeName(), "Test");
    // No key at all means that closing the dialog stored no choice of gun.
    EXPECT_FALSE(StoredSettings::hasKey(keys::Truck));
}

TEST_F(TruckSelectionTest, TapsOnTheButtonsAreRayCastFromTheHudCamera) {
    build(3);
    // 72 pixels make one unit, 720 / 10, so this is pixel (1072, 360), the middle of Right.
    tap(pixel({6, 0}));
    EXPECT_EQ(s->selectedGun, 1);
    tap(pixel({0, 2})); // nothing there
    EXPECT_EQ(s->selectedGun, 1);
    tap(pixel({-7, 4}));
    EXPECT_EQ(engine::SceneManager::activeName(), "Level Selection");
}

TEST_F(TruckSelectionTest, EscapeReturnsToTheLevelSelection) {
    build();
    engine::Input::keyDown(engine::Key::Escape);
    world->frame();
    world->frame();
    // The key stays down for both frames and is released at the end, because its state belongs to
    // the static input and not to this fixture's world.
    engine::Input::keyUp(engine::Key::Escape);
    EXPECT_EQ(engine::SceneManager::activeName(), "Level Selection");
}

} // namespace
