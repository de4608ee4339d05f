/*
 * Runs two reward offers on the same pattern: showing a panel opens a claim flag, a claim clears
 * the flag and raises the stored unlocked level, and the close button clears the flag as well.
 * CheckPopUps decides by itself when the login panel appears; the daily panel is opened from
 * outside by DailyRewardNew. The claim methods leave the panel visible, so hiding it is left to
 * the close methods.
 */
#include "game/ads/Rwd_PopUps.h"

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/StoredKeys.h"

namespace game {

using engine::StoredSettings;

engine::Ref<Rwd_PopUps> Rwd_PopUps::Instance;

void Rwd_PopUps::onCreate() {
    // A duplicate returns here, so that only the first manager is carried over to later scenes.
    if (!engine::keepFirstInstance(this)) return;
    sceneObject().keepAcrossScenes();
}

void Rwd_PopUps::CheckPopUps() {
    // In another scene the stored flag stays untouched, so the offer still waits for the menu.
    if (engine::SceneManager::activeName() != "Main Menu") return;
    if (StoredSettings::getInt(keys::LoginReward, 0) == 1) return;
    LoginRwd_Panel->setActive(true);
    loginClaimOpen = true;
    // Recorded at the showing, not at the claim: closing the panel unclaimed forfeits the reward.
    StoredSettings::setInt(keys::LoginReward, 1);
    scheduleReminder();
}

// The guard reads an absent value as 0 and the sum reads it as 1, so a first reward on a fresh
// store writes 2. A stored 9 passes (9 <= 9) and becomes 10; a stored 10 fails and stays.
void Rwd_PopUps::unlockOneLevel() {
    if (StoredSettings::getInt(keys::UnlockedLevel, 0) <= maxUnlockedLevel - 1)
        StoredSettings::setInt(keys::UnlockedLevel, StoredSettings::getInt(keys::UnlockedLevel, 1) + 1);
}

void Rwd_PopUps::LoginClaim() {
    engine::Log::debug("login reward claimed");
    if (!loginClaimOpen) return;
    loginClaimOpen = false;
    unlockOneLevel();
}

void Rwd_PopUps::DailyReward() {
    if (!dailyClaimOpen) return;
    dailyClaimOpen = false;
    unlockOneLevel();
    engine::Log::debug("Level Unlocked....");
}

// Does not schedule the reminder: DailyRewardNew calls scheduleReminder itself right after,
// whereas CheckPopUps does both.
void Rwd_PopUps::showDailyPanel() {
    DailyRwd_Panel->setActive(true);
    dailyClaimOpen = true;
}

void Rwd_PopUps::closeLoginPanel() {
    loginClaimOpen = false;
    LoginRwd_Panel->setActive(false);
}

void Rwd_PopUps::closeDailyPanel() {
    dailyClaimOpen = false;
    DailyRwd_Panel->setActive(false);
}

int Rwd_PopUps::scheduleReminder() {
    engine::Services* services = engine::AppServices::current();
    if (!services) {
        engine::Log::debug("reward reminder: no notification service in this run");
        return 0;
    }
    engine::NotificationRequest request;
    request.title = reminderTitle;
    request.text = reminderMessage;
    request.delaySeconds = reminderDelaySeconds;
    // The notification service's bell icon, tinted blue.
    request.smallIcon = services->settings.getString("notifications.smallIcon", "icon_0");
    request.largeIcon = services->settings.getString("notifications.largeIcon", "app_icon");
    request.smallIconColour = {0.0f, 0.0f, 1.0f, 1.0f};
    request.silent = false;
    return services->notifications.schedule(request);
}

void Rwd_PopUps::fields(engine::FieldVisitor& v) {
    FIELD(v, LoginRwd_Panel);
    FIELD(v, DailyRwd_Panel);
    FIELD(v, loginClaimOpen);
    FIELD(v, dailyClaimOpen);
}

void Rwd_PopUps::methods(engine::MethodTable<Rwd_PopUps>& t) {
    METHOD(t, CheckPopUps);
    METHOD(t, LoginClaim);
    METHOD(t, DailyReward);
    METHOD(t, showDailyPanel);
    METHOD(t, closeLoginPanel);
    METHOD(t, closeDailyPanel);
    METHOD(t, scheduleReminder);
}

void Rwd_PopUps::registerStatics(engine::TypeRegistry& registry) { STATIC_FIELD(registry, Rwd_PopUps, Instance); }

} // namespace game
