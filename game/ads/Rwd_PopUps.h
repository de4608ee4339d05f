#pragma once
// The persistent reward pop-up manager: it holds the login and daily reward panels, offers the one-time
// login reward on the main menu, and grants one more unlocked career level per claim. Each showing of a
// panel schedules a reminder notification for a day later and allows exactly one claim.
#include "engine/core/Component.h"

#include <string>

namespace engine {
class FieldVisitor;
class TypeRegistry;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class Rwd_PopUps : public engine::Component {
public:
    /// The live manager (the first one created; later duplicates destroy their own object).
    static engine::Ref<Rwd_PopUps> Instance;

    engine::Ref<engine::SceneObject> LoginRwd_Panel;
    engine::Ref<engine::SceneObject> DailyRwd_Panel;
    /// True from a showing of the panel until its reward is claimed or the panel is closed: one claim per
    /// showing, so a second tap on the same claim button grants nothing.
    bool loginClaimOpen = false;
    bool dailyClaimOpen = false;

    /// The reminder: due one day after the showing.
    static constexpr double reminderDelaySeconds = 24.0 * 60.0 * 60.0;
    static constexpr const char* reminderTitle = "Level Reward";
    static constexpr const char* reminderMessage = "Click To Claim Your Daily Reward";
    /// Career levels a reward can unlock up to.
    static constexpr int maxUnlockedLevel = 10;

    void onCreate() override;

    /// Login check, run by the main menu's set-up: shows the login panel once per installation.
    void CheckPopUps();
    /// Claim buttons: one more unlocked level (never above 10), once per showing.
    void LoginClaim();
    void DailyReward();
    /// Shows the daily panel and opens its claim (the daily check calls it on a new calendar day).
    void showDailyPanel();
    /// Close buttons: hide a panel; an unclaimed reward is forfeited.
    void closeLoginPanel();
    void closeDailyPanel();
    /// Schedules the reminder through the notification service; returns its id, 0 when there is no
    /// service in this run or the request was refused.
    int scheduleReminder();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<Rwd_PopUps>& t);
    static void registerStatics(engine::TypeRegistry& registry);

private:
    static void unlockOneLevel();
};

} // namespace game
