// Login and daily rewards: the one-time login panel, the daily panel on a new calendar day, claims up to
// level 10 and once per showing, the reminder notification, and stored dates in old and broken forms.
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameTypes.h"
#include "game/ads/DailyRewardNew.h"
#include "game/ads/Rwd_PopUps.h"
#include "game/core/StoredKeys.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using engine::DateTime;
using engine::SceneObject;
using engine::StoredSettings;

// The text must be a valid date, because the parse result is dereferenced without a check.
DateTime at(const char* text) { return *DateTime::parse(text); }

/// A run on a fixed calendar with the notification service, and a "Main Menu" scene holding the reward
/// manager with its two panels (hidden) and, optionally, the daily check.
class RewardsTest : public ::testing::Test {
protected:
    // Registers the scenes but loads none, so a test can put stored values in place between
    // start() and loadNow(). Stored settings outlive a single test, hence the wipe before anything
    // is built.
    void start(const char* now, bool withManager = true, bool withDailyCheck = false) {
        game::registerGameTypes();
        StoredSettings::deleteAll();
        world = std::make_unique<testing_support::TestWorld>();
        engine::ServicesOptions options;
        options.os.start = at(now);
        services = std::make_unique<engine::Services>(options);
        engine::AppServices::install(world->engine, *services);
        world->scene("Other", [] {});
        // The builder runs at each load of the scene, after start() has returned, so the flags are
        // captured by value. It also overwrites popUps, login and daily, which then point at the
        // newest objects even when an older manager is the one in charge.
        world->scene("Main Menu", [this, withManager, withDailyCheck] {
            if (withManager) {
                SceneObject* managers = SceneObject::create("Rewards");
                login = SceneObject::create("LoginPanel", managers);
                daily = SceneObject::create("DailyPanel", managers);
                // Both panels start hidden, so a panel found active later was opened by the code
                // under test.
                login->setActive(false);
                daily->setActive(false);
                popUps = managers->addComponent<game::Rwd_PopUps>();
                popUps->LoginRwd_Panel = login;
                popUps->DailyRwd_Panel = daily;
            }
            if (withDailyCheck) SceneObject::create("Daily")->addComponent<game::DailyRewardNew>();
        });
    }
    // The order is deliberate: the services are uninstalled while the world's engine still exists,
    // then the world goes before the services. Left to the destructor, the services would go
    // first, as they are declared after the world.
    void TearDown() override {
        engine::AppServices::uninstall();
        world.reset();
        services.reset();
        StoredSettings::deleteAll();
    }
    std::size_t notifications() const { return services->notifications.all().size(); }

    std::unique_ptr<testing_support::TestWorld> world;
    std::unique_ptr<engine::Services> services;
    game::Rwd_PopUps* popUps = nullptr;
    SceneObject* login = nullptr;
    SceneObject* daily = nullptr;
};

TEST_F(RewardsTest, LoginPanelShowsOnceOnTheMainMenuWithAReminderDueInADay) {
    start("2025-03-10T09:30:00");
    ASSERT_TRUE(world->loadNow("Main Menu"));
    world->frame();
    popUps->CheckPopUps();
    EXPECT_TRUE(login->activeSelf());
    EXPECT_EQ(StoredSettings::getInt(game::keys::LoginReward), 1);
    // Fatal on purpose, since front() on an empty list is undefined.
    ASSERT_EQ(notifications(), 1u);
    const engine::Notification& n = services->notifications.all().front();
    EXPECT_EQ(n.title, "Level Reward");
    EXPECT_EQ(n.text, "Click To Claim Your Daily Reward");
    EXPECT_DOUBLE_EQ(n.due.secondsSince(n.scheduled), 24.0 * 3600.0);
    EXPECT_EQ(n.smallIconColour, glm::vec4(0, 0, 1, 1));
    EXPECT_FALSE(n.silent);

    // A second visit offers nothing.
    popUps->closeLoginPanel();
    // The stored LoginReward value of 1 is what keeps the panel shut from now on. ClaimTest
    // deletes that key to get the panel back.
    popUps->CheckPopUps();
    EXPECT_FALSE(login->activeSelf());
    EXPECT_EQ(notifications(), 1u);
}

TEST_F(RewardsTest, LoginCheckOutsideTheMainMenuDoesNothing) {
    start("2025-03-10T09:30:00");
    ASSERT_TRUE(world->loadNow("Main Menu"));
    world->frame();
    ASSERT_TRUE(world->loadNow("Other"));
    ASSERT_TRUE(game::Rwd_PopUps::Instance.exists()) << "the manager persists across scene loads";
    game::Rwd_PopUps::Instance->CheckPopUps();
    // The panel is a child of the persistent manager object, so the pointer from the first scene
    // is still valid here.
    EXPECT_FALSE(login->activeSelf());
    // With no key written, the login offer is not used up and can still be made on the main menu.
    EXPECT_FALSE(StoredSettings::hasKey(game::keys::LoginReward));
    EXPECT_EQ(notifications(), 0u);
}

TEST_F(RewardsTest, ADuplicateManagerRemovesItselfAndTheFirstStays) {
    start("2025-03-10T09:30:00");
    ASSERT_TRUE(world->loadNow("Main Menu"));
    // Saved before the second load, because the scene builder replaces popUps and login with the
    // duplicate's objects.
    game::Rwd_PopUps* first = popUps;
    SceneObject* firstLogin = login;
    ASSERT_TRUE(world->loadNow("Main Menu")); // the scene's own manager is a duplicate now
    const engine::Ref<game::Rwd_PopUps> duplicate(popUps);
    // The duplicate is gone as soon as the load returns, before a frame has run.
    EXPECT_FALSE(duplicate.exists());
    world->frame();
    EXPECT_EQ(game::Rwd_PopUps::Instance.get(), first);
    first->CheckPopUps();
    // The surviving manager still opens its own panel, not the one built by the second load.
    EXPECT_TRUE(firstLogin->activeSelf());
}

struct ClaimCase {
    std::optional<int> unlocked; // "UnlockedLevel" before, nullopt = absent
    int after;
};

class ClaimTest : public RewardsTest, public ::testing::WithParamInterface<ClaimCase> {};

// Runs the login claim and then the daily claim from the same starting level, claiming twice in
// each. With level 1 stored, one claim gives 2, and a second claim that counted would give 3 and
// fail.
TEST_P(ClaimTest, BothClaimsUnlockOneMoreLevelUpToTenOncePerShowing) {
    const ClaimCase c = GetParam();
    start("2025-03-10T09:30:00");
    ASSERT_TRUE(world->loadNow("Main Menu"));
    world->frame();
    for (bool isDaily : {false, true}) {
        SCOPED_TRACE(isDaily ? "daily" : "login");
        // The level is put back for both passes, otherwise the daily pass would start from the
        // level the login pass had reached.
        if (c.unlocked) StoredSettings::setInt(game::keys::UnlockedLevel, *c.unlocked);
        else StoredSettings::deleteKey(game::keys::UnlockedLevel);
        if (isDaily) {
            popUps->showDailyPanel();
            popUps->DailyReward();
            popUps->DailyReward(); // second tap on the same showing
        } else {
            // CheckPopUps opens the login panel only while this key is absent, and without an open
            // panel there is no claim to test.
            StoredSettings::deleteKey(game::keys::LoginReward);
            popUps->CheckPopUps();
            popUps->LoginClaim();
            popUps->LoginClaim();
        }
        EXPECT_EQ(StoredSettings::getInt(game::keys::UnlockedLevel), c.after);
    }
}

// An absent level counts as 1, so the claim gives 2. Level 9 reaches the limit of 10, and level 10
// stays where it is.
INSTANTIATE_TEST_SUITE_P(Levels, ClaimTest,
                         ::testing::Values(ClaimCase{std::nullopt, 2}, ClaimCase{1, 2}, ClaimCase{9, 10},
                                           ClaimCase{10, 10}));

// Follows one stored level through three situations. From 3, a claim with no showing and a claim
// after closing both leave 3. Two later showings with one claim each then give 3 + 1 + 1 = 5.
TEST_F(RewardsTest, EachShowingAllowsOneClaimAndClosingForfeitsIt) {
    start("2025-03-10T09:30:00");
    ASSERT_TRUE(world->loadNow("Main Menu"));
    world->frame();
    StoredSettings::setInt(game::keys::UnlockedLevel, 3);
    popUps->DailyReward(); // never shown: nothing to claim
    EXPECT_EQ(StoredSettings::getInt(game::keys::UnlockedLevel), 3);
    popUps->showDailyPanel();
    popUps->closeDailyPanel();
    popUps->DailyReward();
    EXPECT_EQ(StoredSettings::getInt(game::keys::UnlockedLevel), 3);
    EXPECT_FALSE(daily->activeSelf());
    popUps->showDailyPanel();
    popUps->DailyReward();
    popUps->showDailyPanel();
    popUps->DailyReward();
    EXPECT_EQ(StoredSettings::getInt(game::keys::UnlockedLevel), 5);
}

struct DailyCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only characters
    // GoogleTest accepts there, which rules out spaces and dashes.
    const char* name;
    const char* stored; // "LastDateTime" before, null = absent
    const char* now;
    bool panel;
    const char* storedAfter; // expected "LastDateTime" afterwards
};

class DailyTest : public RewardsTest, public ::testing::WithParamInterface<DailyCase> {};

// Each case stores a date, starts the clock at another and lets the scene's own check run on load.
// The panel, the open claim and the reminder must appear together or not at all.
TEST_P(DailyTest, ShowsThePanelOnALaterCalendarDayOnly) {
    const DailyCase c = GetParam();
    start(c.now, true, true);
    // The stored value is in place before the scene's check runs.
    if (c.stored) StoredSettings::setString(game::keys::LastDateTime, c.stored);
    ASSERT_TRUE(world->loadNow("Main Menu"));
    world->frame();
    EXPECT_EQ(daily->activeSelf(), c.panel);
    EXPECT_EQ(popUps->dailyClaimOpen, c.panel);
    EXPECT_EQ(notifications(), c.panel ? 1u : 0u);
    // A recorded time is the check's moment, a frame into the run: compare it to the second.
    const std::string after = StoredSettings::getString(game::keys::LastDateTime);
    // The null test must come first, because building a std::string from null is undefined. Where
    // the stored text should be left alone it is compared whole. Otherwise the first 19 characters
    // are compared, the length of 2025-01-31T08:00:00, which cuts off any fraction of a second.
    if (c.stored && std::string(c.stored) == c.storedAfter) EXPECT_EQ(after, c.storedAfter);
    else EXPECT_EQ(after.substr(0, 19), c.storedAfter);
}

// The calendar day decides, not the hours passed: two minutes across midnight open the panel,
// sixteen hours within one day do not. A stored date later than the clock opens nothing and is
// kept. The old format is still read, and is replaced only when a new time is recorded, so the
// same-day case keeps its old text. Unreadable or empty text is treated like a first run: the time
// is recorded and no panel opens.
INSTANTIATE_TEST_SUITE_P(
    Dates, DailyTest,
    ::testing::Values(
        DailyCase{"FirstRunRecordsOnly", nullptr, "2025-01-31T10:00:00", false, "2025-01-31T10:00:00"},
        DailyCase{"Yesterday", "2025-01-30T22:00:00", "2025-01-31T08:00:00", true, "2025-01-31T08:00:00"},
        DailyCase{"JustAfterMidnight", "2025-01-30T23:59:00", "2025-01-31T00:01:00", true, "2025-01-31T00:01:00"},
        DailyCase{"SameDay", "2025-01-31T07:00:00", "2025-01-31T23:00:00", false, "2025-01-31T07:00:00"},
        DailyCase{"NewMonth", "2025-01-31T10:00:00", "2025-02-01T09:00:00", true, "2025-02-01T09:00:00"},
        DailyCase{"NewYear", "2024-12-31T23:00:00", "2025-01-01T01:00:00", true, "2025-01-01T01:00:00"},
        DailyCase{"ClockMovedBack", "2025-02-03T10:00:00", "2025-02-01T10:00:00", false, "2025-02-03T10:00:00"},
        DailyCase{"OldGeneralFormat", "1/30/2025 10:00:00 PM", "2025-01-31T08:00:00", true, "2025-01-31T08:00:00"},
        DailyCase{"OldFormatSameDay", "1/31/2025 7:05:00 AM", "2025-01-31T08:00:00", false, "1/31/2025 7:05:00 AM"},
        DailyCase{"GarbageCountsAsAbsent", "yesterday-ish", "2025-01-31T08:00:00", false, "2025-01-31T08:00:00"},
        DailyCase{"EmptyCountsAsAbsent", "", "2025-01-31T08:00:00", false, "2025-01-31T08:00:00"}),
    [](const ::testing::TestParamInfo<DailyCase>& info) { return std::string(info.param.name); });

TEST_F(RewardsTest, DailyCheckTwiceOnTheSameDayShowsOnce) {
    start("2025-01-31T08:00:00", true, true);
    StoredSettings::setString(game::keys::LastDateTime, "2025-01-30T08:00:00");
    ASSERT_TRUE(world->loadNow("Main Menu"));
    world->frame();
    ASSERT_TRUE(daily->activeSelf());
    // Closed by hand, so that a panel opened wrongly by the second check would be seen.
    popUps->closeDailyPanel();
    auto* check = SceneObject::find("Daily")->getComponent<game::DailyRewardNew>();
    // The check made on load has already recorded today, so this one finds no later day and
    // returns false.
    EXPECT_FALSE(check->checkDailyReward());
    EXPECT_FALSE(daily->activeSelf());
    EXPECT_EQ(notifications(), 1u);
}

// With no manager there is nothing to show the panel, so the check must leave the stored date
// alone. Recording today would use up the day's reward unseen.
TEST_F(RewardsTest, DailyCheckWithoutAManagerRecordsNothing) {
    start("2025-01-31T08:00:00", false, true);
    StoredSettings::setString(game::keys::LastDateTime, "2025-01-30T08:00:00");
    ASSERT_TRUE(world->loadNow("Main Menu"));
    world->frame();
    EXPECT_EQ(StoredSettings::getString(game::keys::LastDateTime), "2025-01-30T08:00:00");
    // The second half covers the first-run path, which with a manager present would record the
    // current time.
    StoredSettings::deleteKey(game::keys::LastDateTime);
    SceneObject::find("Daily")->getComponent<game::DailyRewardNew>()->checkDailyReward();
    EXPECT_FALSE(StoredSettings::hasKey(game::keys::LastDateTime));
    EXPECT_EQ(notifications(), 0u);
}

} // namespace
