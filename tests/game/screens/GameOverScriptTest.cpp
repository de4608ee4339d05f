/*
 * Drives the result screen through a test world and checks what a finished level changes. A test
 * stores the outcome and level with setProgress, calls build to lay out the panels and attach the
 * script, then runs frames or seconds so that typing, sliding and delayed loading can take place.
 * The settings go in before build, because the first frame already acts on them. Results are read
 * back from object visibility, the dialog's height, stored settings, GameConstants and the active
 * scene name. Table suites repeat one test body over many outcomes, while some tests loop over
 * their own cases.
 */
#include "game/screens/GameOverScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Text3D.h"
#include "game/core/GameConstants.h"
#include "tests/game/screens/ScreenTestSupport.h"

using engine::SceneObject;
using engine::StoredSettings;
using game::GameOverScript;

namespace {

class GameOverTest : public screens_test::ScreenTest {
protected:
    /// The result screen as the scene lays it out: panels hidden, dialog below the view.
    GameOverScript* build() {
        auto obj = [&](const char* name, bool active, SceneObject* parent = nullptr) {
            SceneObject* o = world->object(name, parent);
            o->setActive(active);
            return o;
        };
        crash = obj("Crash", false);
        timeUp = obj("TimeUp", false);
        victory = obj("LevelComplete", false);
        // Child order matters here: VictoryGroupByLevel reads child(2), which is NextHint because
        // it is added third.
        for (const char* c : {"Title", "Stars", "NextHint"}) obj(c, true, victory);
        // Next starts shown, so a case that expects it hidden proves that the script switched it
        // off.
        next = obj("Next", true);
        loading = obj("Loading", false);
        earning = obj("Earning", true);
        earning->addComponent<engine::Text3D>();
        dialog = obj("RateUs", true);
        dialog->transform().setPosition({0, -5, 0});
        visual = obj("Trophy", false);
        icon = obj("IconAd", true);
        native = obj("NativeAd", true);
        SceneObject* canvas = obj("Canvas", true);
        // Buttons is not assigned to a field below, yet the tests expect it to be shown, so the
        // script has to reach it by itself. Keep its name and its place under Canvas.
        buttons = obj("Buttons", false, canvas);
        screen = world->object("GameOver");
        auto* s = screen->addComponent<GameOverScript>();
        s->crash = crash;
        s->timeUp = timeUp;
        s->levelComplete = victory;
        s->nextButton = next;
        s->loading = loading;
        s->earningTxt = earning;
        s->dialog = dialog;
        s->LevelCompleteObject = visual;
        s->icon = icon;
        s->Native = native;
        return s;
    }
    // Stores what the level left behind for the screen to read. A negative unlocked value removes
    // the key instead of storing a number, so the script meets a missing value rather than 0.
    void setProgress(const char* outcome, int level, int unlocked) {
        StoredSettings::setString("GameOver", outcome);
        StoredSettings::setInt("Level", level);
        if (unlocked < 0) StoredSettings::deleteKey("UnlockedLevel"); // a fresh install: never stored
        else StoredSettings::setInt("UnlockedLevel", unlocked);
    }
    std::string message() { return earning->getComponent<engine::Text3D>()->text; }

    // These pointers have no initial values and are set by build, so a test may read them only
    // after calling it, and must call it again after a new SetUp.
    SceneObject *crash, *timeUp, *victory, *next, *loading, *earning, *dialog, *visual, *icon, *native, *buttons,
        *screen;
};

struct UnlockCase {
    int level, unlocked, expected;
};
class GameOverUnlock : public GameOverTest, public ::testing::WithParamInterface<UnlockCase> {};

// Only a win on the highest unlocked level raises the count, and it stops at ten. Level 4 of 4
// gives 5, level 2 of 5 stays at 5, and 10 of 10 stays at 10. With no stored count, a win on level
// 1 gives 2, as if one level had been unlocked.
TEST_P(GameOverUnlock, WinOpensTheNextLevelOnlyAtTheHighestUnlocked) {
    const UnlockCase c = GetParam();
    setProgress("LevelComplete", c.level, c.unlocked);
    build();
    world->frame();
    EXPECT_EQ(StoredSettings::getInt("UnlockedLevel"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, GameOverUnlock,
                         ::testing::Values(UnlockCase{4, 4, 5}, UnlockCase{2, 5, 5}, UnlockCase{9, 9, 10},
                                           UnlockCase{10, 10, 10}, UnlockCase{1, 1, 2},
                                           // The career started from the modes, never through the
                                           // level selection that stores the first "UnlockedLevel".
                                           UnlockCase{1, -1, 2}));

struct OutcomeCase {
    const char* outcome;
    const char* message;
    bool crashShown, timeUpShown, visualShown, nextShown;
};
class GameOverOutcome : public GameOverTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(GameOverOutcome, PanelsAndTypedMessage) {
    const OutcomeCase c = GetParam();
    setProgress(c.outcome, 3, 3);
    // Seven is a marker: an outcome other than a win must leave it as it is, which is checked at
    // the end.
    StoredSettings::setInt("GamePlayCount", 7);
    build();
    world->frame();
    EXPECT_EQ(crash->activeSelf(), c.crashShown);
    EXPECT_EQ(timeUp->activeSelf(), c.timeUpShown);
    EXPECT_EQ(visual->activeSelf(), c.visualShown);
    EXPECT_EQ(next->activeSelf(), c.nextShown);
    EXPECT_TRUE(buttons->activeSelf());
    // The message is typed one character per 0.1 s: part way after a little time, whole in the end.
    const std::string full = c.message;
    // A quarter of a second is time for about two characters, so only texts longer than three are
    // sure to be incomplete. The empty messages skip this part. Searching backwards from position
    // 0 can match only at the start, so the second check proves that the visible text is a prefix
    // of the full one.
    if (full.size() > 3) {
        world->seconds(0.25);
        EXPECT_LT(message().size(), full.size());
        EXPECT_EQ(full.rfind(message(), 0), 0u) << message();
    }
    // Allows the full typing time plus half a second of slack. "You Are Victorious." has 19
    // characters, so it gets 1.9 + 0.5 = 2.4 seconds on top of the first quarter.
    world->seconds(0.1 * static_cast<double>(full.size()) + 0.5);
    EXPECT_EQ(message(), full);
    if (std::string(c.outcome) != "LevelComplete") {
        EXPECT_EQ(StoredSettings::getInt("GamePlayCount"), 7);
        EXPECT_EQ(StoredSettings::getInt("UnlockedLevel"), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameOverOutcome,
    ::testing::Values(OutcomeCase{"TimeUp", "You Have Failed To Kill All The Enemies", false, true, false, false},
                      OutcomeCase{"Crash", "You Failed To Survive.\nBetter Luck Next Time", true, false, false, false},
                      OutcomeCase{"LevelComplete", "You Are Victorious.", false, false, true, true},
                      OutcomeCase{"", "", false, false, false, true},
                      OutcomeCase{"Draw", "", false, false, false, true}));

// Calls SetUp and TearDown by hand around each case, in addition to the calls GoogleTest makes
// around the body. ScreenTest therefore has to accept a second SetUp in a row and a repeated
// TearDown.
TEST_F(GameOverTest, VictoryGroupByLevel) {
    struct Case {
        int level;
        bool groupShown, childTwoShown, nextShown;
    };
    // Level 10 is the last one, so the group still appears but its NextHint child and the Next
    // button are hidden.
    for (const Case& c : {Case{1, true, true, true}, Case{9, true, true, true}, Case{10, true, false, false},
                         Case{0, true, true, true}}) {
        SCOPED_TRACE(c.level);
        SetUp();
        setProgress("LevelComplete", c.level, 10);
        build();
        world->frame();
        EXPECT_EQ(victory->activeSelf(), c.groupShown);
        EXPECT_EQ(victory->child(2)->activeSelf(), c.childTwoShown);
        EXPECT_EQ(next->activeSelf(), c.nextShown);
        TearDown();
    }
}

TEST_F(GameOverTest, RateUsOfferedOnOddWinsFromTheThirdUntilAccepted) {
    // wins -> dialog slid in (y 0) or left below the view (y -5)
    const bool offered[] = {false, false, true, false, true, false, true};
    for (int win = 1; win <= 7; ++win) {
        SCOPED_TRACE(win);
        SetUp();
        // The screen adds the current win itself, so the stored count starts one lower. For win 3
        // it stores 2, the screen raises it to 3, and the dialog slides in.
        StoredSettings::setInt("GamePlayCount", win - 1);
        setProgress("LevelComplete", 2, 5);
        build();
        world->seconds(1.5);
        EXPECT_EQ(StoredSettings::getInt("GamePlayCount"), win);
        EXPECT_NEAR(dialog->transform().position().y, offered[win - 1] ? 0.0f : -5.0f, 1e-3f);
        TearDown();
    }
    SetUp();
    // Two earlier wins make this the third, so the dialog is on offer and can be accepted.
    StoredSettings::setInt("GamePlayCount", 2);
    setProgress("LevelComplete", 2, 5);
    auto* s = build();
    world->seconds(1.5);
    s->RateUsYes();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(StoredSettings::getInt("RateUs"), 1);
    TearDown();
    SetUp();
    StoredSettings::setInt("RateUs", 1);
    // This would be the fifth win, which normally brings the dialog in. Only the stored acceptance
    // keeps it at -5.
    StoredSettings::setInt("GamePlayCount", 4);
    setProgress("LevelComplete", 2, 5);
    build();
    world->seconds(1.5);
    EXPECT_NEAR(dialog->transform().position().y, -5.0f, 1e-3f);
}

// Declining moves the dialog back below the view but stores no acceptance, so a later odd win can
// offer it again.
TEST_F(GameOverTest, RateUsNoSlidesTheDialogAwayAndKeepsTheOffer) {
    StoredSettings::setInt("GamePlayCount", 2);
    setProgress("LevelComplete", 2, 5);
    auto* s = build();
    world->seconds(1.5);
    s->RateUsNo();
    world->seconds(1.5);
    EXPECT_NEAR(dialog->transform().position().y, -5.0f, 1e-3f);
    EXPECT_EQ(StoredSettings::getInt("RateUs"), 0);
}

struct WayCase {
    const char* method;
    int level;
    const char* scene; // "" : nothing loads
    int levelAfter;
    int levelNoAfter;
    bool buttonsShown;
};
class GameOverWays : public GameOverTest, public ::testing::WithParamInterface<WayCase> {};

TEST_P(GameOverWays, LoadAfterFourSecondsWithBanners) {
    const WayCase c = GetParam();
    useAds(false);
    setProgress("LevelComplete", c.level, 10);
    game::GameConstants::levelNo = 6; // stale on purpose: Next must follow the stored level
    game::GameConstants::bulletShot = 9;
    auto* s = build();
    world->frame();
    EXPECT_EQ(count(engine::AdRequest::Type::Interstitial, 2), 1);
    // Methods are invoked by name, and a failed lookup ends the test here. The result of the
    // second call is not checked, since that call only has to change nothing.
    ASSERT_TRUE(s->invoke(c.method));
    s->invoke(c.method); // a second tap on this visit is ignored
    EXPECT_EQ(buttons->activeSelf(), c.buttonsShown);
    // The two waits bracket the four-second delay: at 3.9 seconds the test scene is still active,
    // and at 4.1 the target has replaced it.
    world->seconds(3.9);
    EXPECT_EQ(engine::SceneManager::activeName(), "Test");
    world->seconds(0.2);
    EXPECT_EQ(engine::SceneManager::activeName(), *c.scene ? c.scene : "Test");
    EXPECT_EQ(StoredSettings::getInt("Level"), c.levelAfter);
    // levelNo counts from zero while the stored level counts from one. Next on level 3 stores 4
    // and sets levelNo to 3, not to a value derived from the stale 6.
    if (std::string(c.method) == "Next" && c.level <= 9) {
        EXPECT_EQ(game::GameConstants::levelNo, c.levelAfter - 1);
    }
    // Restart clears the shot counter for a numbered level, but level 0 keeps the 9 set above.
    if (std::string(c.method) == "Restart") {
        EXPECT_EQ(game::GameConstants::bulletShot, c.level == 0 ? 9 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GameOverWays,
                         ::testing::Values(WayCase{"Restart", 4, "Level_1", 4, 6, false},
                                           WayCase{"Restart", 0, "Level_0", 0, 6, false},
                                           WayCase{"Next", 3, "Level_1", 4, 3, false},
                                           WayCase{"Next", 10, "Level Selection", 10, 6, false},
                                           WayCase{"Next", 11, "", 11, 6, false},
                                           WayCase{"MainMenu", 5, "Main Menu", 5, 6, true}));

TEST_F(GameOverTest, NoAdInstanceSkipsAdsAndTheScreenStillWorks) {
    setProgress("Crash", 2, 2);
    auto* s = build();
    world->frame();
    EXPECT_TRUE(crash->activeSelf());
    s->Restart();
    world->seconds(4.1);
    EXPECT_EQ(engine::SceneManager::activeName(), "Level_1");
}

TEST_F(GameOverTest, RewardPanelHidesTheAdViewsEveryFrame) {
    setProgress("TimeUp", 2, 2);
    build();
    GameOverScript::IsRewardVideoPanel = true;
    world->frame();
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_FALSE(native->activeSelf());
    // Shown again by hand to prove that hiding is repeated on later frames and is not a single
    // step when the flag changes.
    icon->setActive(true);
    world->frame();
    EXPECT_FALSE(icon->activeSelf());
    // The flag is static and outlives this screen, so it is put back for whatever runs next.
    GameOverScript::IsRewardVideoPanel = false;
}

// Attaches the script with none of its fields assigned. Three frames must pass without a crash,
// and the log must mention the script at least once.
TEST_F(GameOverTest, MissingPanelsNeverCrash) {
    StoredSettings::setString("GameOver", "LevelComplete");
    screen = world->object("Bare");
    screen->addComponent<GameOverScript>();
    world->frame(3);
    EXPECT_GE(world->log.count("GameOverScript"), 1u);
}

} // namespace
