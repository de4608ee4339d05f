#include "game/ads/DailyRewardNew.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/services/Os.h"
#include "engine/storage/StoredSettings.h"
#include "game/ads/Rwd_PopUps.h"
#include "game/core/StoredKeys.h"

namespace game {

using engine::StoredSettings;

void DailyRewardNew::onReady() { checkDailyReward(); }

std::optional<engine::DateTime> DailyRewardNew::parseStored(const std::string& text) {
    return engine::DateTime::parse(text);
}

bool DailyRewardNew::checkDailyReward() {
    DateTimeNow = engine::Os::now();
    // The panel and the reminder belong to the manager; without it nothing is shown or recorded, so the
    // day is still new when a later start has the manager.
    Rwd_PopUps* popUps = Rwd_PopUps::Instance.get();
    if (!popUps) {
        engine::Log::debug("daily reward: no reward pop-up manager, check skipped");
        return false;
    }
    // An absent, non-text or unreadable value is treated alike: record today, give nothing.
    const std::optional<engine::DateTime> last =
        StoredSettings::hasKey(keys::LastDateTime) ? parseStored(StoredSettings::getString(keys::LastDateTime))
                                                   : std::nullopt;
    if (!last) {
        StoredSettings::setString(keys::LastDateTime, DateTimeNow.iso());
        return false;
    }
    DateTimeLast = *last;
    if (DateTimeNow.dayNumber() <= DateTimeLast.dayNumber()) return false;
    popUps->showDailyPanel();
    popUps->scheduleReminder();
    StoredSettings::setString(keys::LastDateTime, DateTimeNow.iso());
    engine::Log::debug("daily reward shown for " + DateTimeNow.iso());
    return true;
}

void DailyRewardNew::fields(engine::FieldVisitor& v) {
    FIELD(v, DateTimeLast);
    FIELD(v, DateTimeNow);
}

void DailyRewardNew::methods(engine::MethodTable<DailyRewardNew>& t) { METHOD(t, checkDailyReward); }

} // namespace game
