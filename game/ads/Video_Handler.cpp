/*
 * Carries a rewarded-video offer from panel to payout. Check_Rewarded opens the panel and picks
 * the watch button or the apology, WatchVideo starts the video, and the mediation's Completed
 * event comes back through onAdEvent into Reward, which branches on Rwd_Value. That field is what
 * ties the offer to its payout, so the caller must set it before the video ends; Cancel reads it
 * too. The event subscription lasts from onEnabled to onDisabled.
 */
#include "game/ads/Video_Handler.h"

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/render/UiButton.h"
#include "engine/render/UiText.h"
#include "engine/storage/StoredSettings.h"
#include "game/ads/LiveAds.h"
#include "game/core/StoredKeys.h"
#include "game/screens/GameOverScript.h"
#include "game/screens/LevelSelectionScript.h"
#include "game/weapons/JoyStickFPSController.h"

namespace game {

engine::Ref<Video_Handler> Video_Handler::Instance;

namespace {
/// Highest career level; the level skip never unlocks past it.
constexpr int lastLevel = 10;
} // namespace

void Video_Handler::fields(engine::FieldVisitor& v) {
    FIELD(v, WatchVideo_Panel);
    FIELD(v, WV_Btn);
    FIELD(v, Msg);
    FIELD(v, CrossBtn);
    FIELD(v, Rwd_Value);
}

void Video_Handler::methods(engine::MethodTable<Video_Handler>& t) {
    METHOD(t, Check_Rewarded);
    METHOD(t, WatchVideo);
    METHOD(t, Reward);
    METHOD(t, Cancel);
    METHOD(t, PanelChecker);
}

void Video_Handler::registerStatics(engine::TypeRegistry& registry) {
    STATIC_FIELD(registry, Video_Handler, Instance);
}

void Video_Handler::onCreate() {
    Rwd_Value = NoReward;
    kept_ = engine::keepFirstInstance(this);
    if (kept_) sceneObject().keepAcrossScenes();
}

void Video_Handler::onEnabled() {
    // Relies on onCreate having run first. A duplicate neither loads a video nor subscribes, so
    // one completed video is not rewarded twice.
    if (!kept_) return;
    if (engine::AdMediation* ads = liveAds()) ads->loadRewarded(RewardedPlacement);
    if (subscription_ == 0)
        subscription_ = engine::AppServices::adEvents().subscribe(this, [this](engine::AdEvent e) { onAdEvent(e); });
}

void Video_Handler::onDisabled() {
    if (subscription_ != 0) engine::AppServices::adEvents().unsubscribe(subscription_);
    // Back to 0 so that the next onEnabled subscribes again.
    subscription_ = 0;
}

// Only Completed pays out, so a rewarded video that is merely shown, clicked or closed gives
// nothing.
void Video_Handler::onAdEvent(const engine::AdEvent& event) {
    if (event.kind == engine::AdKind::Rewarded && event.type == engine::AdEventType::Completed) Reward();
}

void Video_Handler::Check_Rewarded(std::string value) {
    WatchVideo_Panel->setActive(true);
    engine::AdMediation* ads = liveAds();
    if (ads && ads->rewardedAvailable(RewardedPlacement)) {
        Msg->text = value;
        WV_Btn->setActive(true);
        return;
    }
    Msg->text = NotAvailableText;
    WV_Btn->setActive(false);
    // The panel stays open with only its close button; availability is not tested again meanwhile.
    if (ads) ads->loadRewarded(RewardedPlacement);
}

void Video_Handler::WatchVideo() {
    // Nothing is paid and the panel is not hidden here; both wait for the Completed event.
    if (engine::AdMediation* ads = liveAds()) ads->showRewarded(RewardedPlacement);
}

void Video_Handler::Reward() {
    if (Rwd_Value == HealthRewardKind) {
        engine::Log::debug("health reward");
        // The player controller left with its scene: nothing to heal, the panel only closes.
        JoyStickFPSController* player = JoyStickFPSController::Instance.get();
        if (!player) {
            engine::Log::info(engine::str(describe(), ": no player controller for the health reward"));
            hidePanel();
            return;
        }
        player->HealthReward();
    } else if (Rwd_Value == LevelSkipKind) {
        engine::Log::debug("Level Reward...");
        // A completed skip is never lost: without a live level selection the unlock is applied here.
        if (LevelSelectionScript* screen = LevelSelectionScript::Instance.get()) {
            screen->LevelReward();
        } else {
            engine::Log::info(engine::str(describe(), ": no level selection, the skip is stored directly"));
            unlockOneLevel();
        }
    }
    if (Rwd_Value == HealthRewardKind || Rwd_Value == LevelSkipKind) {
        hidePanel();
        engine::Time::setTimeScale(1.0f);
    }
    // For a kind that is neither health nor level skip this is the one step that runs, closing the
    // panel without touching the time scale.
    hidePanel();
}

void Video_Handler::Cancel() {
    hidePanel();
    // Declining a level skip ends here; only a declined health offer goes on to gameOver.
    if (Rwd_Value != HealthRewardKind) return;
    if (JoyStickFPSController* player = JoyStickFPSController::Instance.get())
        player->gameOver();
    else
        engine::Log::info(engine::str(describe(), ": no player controller to end the attempt"));
}

void Video_Handler::PanelChecker(bool check) {
    // A static flag, so it can be set with no GameOverScript instance alive.
    GameOverScript::IsRewardVideoPanel = check;
}

void Video_Handler::hidePanel() { WatchVideo_Panel->setActive(false); }

void Video_Handler::unlockOneLevel() {
    using engine::StoredSettings;
    // A stored 9 passes (9 > 9 is false) and becomes 10; a stored 10 returns unchanged. The read
    // inside the sum falls back to 1, so a missing value that gets past this test is stored as 2.
    if (StoredSettings::getInt(keys::UnlockedLevel) > lastLevel - 1) return;
    StoredSettings::setInt(keys::UnlockedLevel, StoredSettings::getInt(keys::UnlockedLevel, 1) + 1);
    StoredSettings::save();
}

} // namespace game
