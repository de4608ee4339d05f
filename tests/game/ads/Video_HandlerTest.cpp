// The rewarded-video offer: the prompt or the "not available" message, the reward of each kind after a
// video watched to its end, and cancelling.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/UiText.h"
#include "game/ads/Video_Handler.h"
#include "game/core/StoredKeys.h"
#include "game/weapons/JoyStickFPSController.h"
#include "tests/game/screens/MenuWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;
using engine::StoredSettings;
using game::Video_Handler;
namespace keys = game::keys;

// A plain struct and not a fixture, so that a test can build a fresh world for each case with its
// own ad policy, with or without a player.
struct VideoWorld : menu_test::MenuWorld {
    explicit VideoWorld(engine::AdPolicy policy = engine::AdPolicy::Fill, bool withPlayer = false)
        : MenuWorld(policy) {
        // The flag is captured by value because the builder runs again at later loads, long after
        // the constructor's argument is gone.
        w.scene("Play", [withPlayer] {
            SceneObject* managers = SceneObject::create("Managers");
            auto* handler = managers->addComponent<Video_Handler>();
            SceneObject* panel = SceneObject::create("WatchVideoPanel", managers);
            panel->setActive(false);
            handler->WatchVideo_Panel = panel;
            handler->WV_Btn = SceneObject::create("WatchButton", panel);
            handler->Msg = SceneObject::create("Msg", panel)->addComponent<engine::UiText>();
            if (withPlayer) SceneObject::create("Player")->addComponent<game::JoyStickFPSController>();
        });
        // Empty, but it has to exist as the scene that a cancelled health offer leads to.
        w.scene("Game Over", [] {});
        EXPECT_TRUE(w.loadNow("Play"));
        w.frame();
    }
    // Goes through Instance, so after another load it still gives the handler in charge and not
    // the one the scene has just built. A handler must exist.
    Video_Handler& handler() const { return *Video_Handler::Instance.get(); }
    bool panelOpen() const { return handler().WatchVideo_Panel->activeSelf(); }
    bool watchButtonShown() const { return handler().WV_Btn->activeSelf(); }
    const std::string& message() const { return handler().Msg->text; }
    /// The offering protocol: the kind first, then the prompt.
    void offer(int kind, const char* prompt) {
        // Reward() takes no argument, so this value is what tells it which reward to give.
        handler().Rwd_Value = kind;
        handler().Check_Rewarded(prompt);
    }
    /// Watches the offered video to its end (the local provider shows it for a few real seconds).
    void watch() {
        handler().WatchVideo();
        // Long enough for the video to end and the reward to arrive, also with the time scale at
        // 0, as the level-skip and health tests set it.
        w.seconds(5.0);
    }
};

// The panel opens under all three policies. What differs is its content: with a video ready it
// shows the prompt and the watch button, without one the message and no button, so there is
// nothing to press that could not play.
TEST(Video_HandlerTest, AnOfferShowsItsPromptOnlyWhileAVideoIsReady) {
    struct Case {
        const char* name;
        engine::AdPolicy policy;
        bool ready;
    };
    for (const Case c : {Case{"fill", engine::AdPolicy::Fill, true}, Case{"nofill", engine::AdPolicy::NoFill, false},
                         Case{"ads off", engine::AdPolicy::Off, false}}) {
        SCOPED_TRACE(c.name);
        VideoWorld t(c.policy);
        t.offer(Video_Handler::LevelSkipKind, Video_Handler::LevelSkipPrompt);
        EXPECT_TRUE(t.panelOpen());
        EXPECT_EQ(t.watchButtonShown(), c.ready);
        EXPECT_EQ(t.message(), c.ready ? Video_Handler::LevelSkipPrompt : Video_Handler::NotAvailableText);
        if (c.policy == engine::AdPolicy::NoFill) {
            const auto requests = t.adRequests();
            EXPECT_EQ(std::count(requests.begin(), requests.end(), "rewarded_load 5"), 2)
                << "one load when enabled, one more when none was ready";
        }
        t.handler().Cancel();
        EXPECT_FALSE(t.panelOpen());
    }
}

// The Play scene has no level screen, so the reward has to work on the stored level alone. Level 3
// becomes 4, 9 becomes 10, and 10 is the limit and stays.
TEST(Video_HandlerTest, ALevelSkipWatchedToTheEndUnlocksOneLevelEvenWithoutItsScreen) {
    struct Case {
        int unlocked;
        int after;
    };
    for (const Case c : {Case{3, 4}, Case{9, 10}, Case{10, 10}}) {
        SCOPED_TRACE(c.unlocked);
        VideoWorld t;
        StoredSettings::setInt(keys::UnlockedLevel, c.unlocked);
        t.offer(Video_Handler::LevelSkipKind, Video_Handler::LevelSkipPrompt);
        // Stops game time as a paused game would. The check for 1.0 below then shows that the
        // reward set it running again.
        engine::Time::setTimeScale(0.0f);
        t.watch();
        EXPECT_EQ(StoredSettings::getInt(keys::UnlockedLevel), c.after);
        EXPECT_FALSE(t.panelOpen());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

// The two outcomes run in separate blocks, each with its own world, so the health, time scale and
// scene left by the first cannot reach the second.
TEST(Video_HandlerTest, HealthOfferRestoresHealthOrEndsTheAttempt) {
    {
        SCOPED_TRACE("watched");
        VideoWorld t(engine::AdPolicy::Fill, true);
        auto* player = game::JoyStickFPSController::Instance.get();
        ASSERT_NE(player, nullptr);
        // A value far from 200, so that the result can only come from the reward.
        player->playerHealth = 8;
        engine::Time::setTimeScale(0.0f);
        t.offer(Video_Handler::HealthRewardKind, Video_Handler::HealthPrompt);
        EXPECT_EQ(t.message(), Video_Handler::HealthPrompt);
        t.watch();
        EXPECT_EQ(player->playerHealth, 200);
        EXPECT_FALSE(t.panelOpen());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
    {
        SCOPED_TRACE("cancelled");
        VideoWorld t(engine::AdPolicy::Fill, true);
        t.offer(Video_Handler::HealthRewardKind, Video_Handler::HealthPrompt);
        t.handler().Cancel();
        EXPECT_FALSE(t.panelOpen());
        // The reason is stored at once, before any time has passed, while the change of scene is
        // checked only after 1.5 seconds.
        EXPECT_EQ(StoredSettings::getString(keys::GameOver), keys::Crash);
        t.w.seconds(1.5);
        EXPECT_EQ(engine::SceneManager::activeName(), "Game Over");
    }
}

// Reward() is called directly, with no video watched. The default world has no player, so the
// health kind finds nobody to heal and must still close the panel without an error. The stored
// level stays 3, which shows that neither kind falls through to the level reward.
TEST(Video_HandlerTest, ARewardOfNoKindOrWithoutItsPlayerOnlyHidesThePanel) {
    for (const int kind : {Video_Handler::NoReward, Video_Handler::HealthRewardKind}) {
        SCOPED_TRACE(kind);
        VideoWorld t;
        StoredSettings::setInt(keys::UnlockedLevel, 3);
        t.offer(kind, "prompt");
        t.handler().Reward();
        EXPECT_FALSE(t.panelOpen());
        EXPECT_EQ(StoredSettings::getInt(keys::UnlockedLevel), 3);
    }
}

TEST(Video_HandlerTest, ASecondHandlerLeavesTheFirstInCharge) {
    VideoWorld t;
    // Taken before the second load, to compare with whatever Instance holds afterwards.
    Video_Handler* first = &t.handler();
    ASSERT_TRUE(t.w.loadNow("Play")); // the scene holds another handler
    t.w.frame();
    EXPECT_EQ(Video_Handler::Instance.get(), first);
    EXPECT_TRUE(first->sceneObject().persistent());
    // A second subscriber would mean that one ad event is handled twice.
    EXPECT_EQ(engine::AppServices::adEvents().subscriberCount(), 1u);
}

} // namespace
