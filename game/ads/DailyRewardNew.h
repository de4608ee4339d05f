#pragma once
// The daily reward check, before its first frame: on a later calendar day than the last recorded one it
// shows the reward manager's daily panel, schedules the reminder and records today. The first run only
// records the day.
#include "engine/core/Component.h"
#include "engine/services/DateTime.h"

#include <optional>
#include <string>

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class DailyRewardNew : public engine::Component {
public:
    /// The last recorded day, read back from the stored "LastDateTime".
    engine::DateTime DateTimeLast;
    /// Local date and time at the check.
    engine::DateTime DateTimeNow;

    void onReady() override;

    /// The check itself (also callable by name). Returns true when the daily panel was shown.
    bool checkDailyReward();

    /// A stored "LastDateTime": ISO 8601 local time as written now, or the general date-time text of
    /// older versions. Nothing for an empty or unreadable text, which then counts as absent.
    static std::optional<engine::DateTime> parseStored(const std::string& text);

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<DailyRewardNew>& t);
};

} // namespace game
