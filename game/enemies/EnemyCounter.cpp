/*
 * Counts enemy deaths per level and schedules the win when the count equals the level's total.
 * CheckEnemyDeath uses GameConstants::levelNo directly as an index into `EH`, so the order of the
 * entries matters and their `LevelNo` is not consulted. Enemy reports deaths through the static
 * `Instance`, published in onCreate.
 */
#include "game/enemies/EnemyCounter.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Singleton.h"
#include "game/core/GameConstants.h"
#include "game/core/LogOnce.h"
#include "game/enemies/EnemyLinks.h"

#include <string>

namespace game {

engine::Ref<EnemyCounter> EnemyCounter::Instance;

void EnemyHandler::fields(engine::FieldVisitor& v) {
    FIELD(v, LevelNo);
    FIELD(v, TotalEnemy);
    FIELD(v, CurrentEnemy);
}

void EnemyCounter::onCreate() { engine::publishInstance(this); }

void EnemyCounter::CheckEnemyDeath() {
    const int level = GameConstants::levelNo;
    if (level < 0 || level >= static_cast<int>(EH.size())) {
        logOnce("EnemyCounter: no EH entry for levelNo " + std::to_string(level) + ", death not counted");
        return;
    }
    EnemyHandler& h = EH[static_cast<std::size_t>(level)];
    // With a TotalEnemy of 3, the third death schedules Win and a fourth is only logged.
    ++h.CurrentEnemy;
    // Equality: deaths beyond the total schedule nothing more.
    if (h.CurrentEnemy == h.TotalEnemy) callLater("Win", winDelay);
    else engine::Log::debug("EnemyCounter: " + std::to_string(h.CurrentEnemy) + " of " + std::to_string(h.TotalEnemy));
}

// Reached by name through callLater("Win"), so renaming it means changing that string too.
void EnemyCounter::Win() { enemy_links::levelCompleted(); }

void EnemyCounter::fields(engine::FieldVisitor& v) { FIELD(v, EH); }

void EnemyCounter::methods(engine::MethodTable<EnemyCounter>& t) {
    METHOD(t, CheckEnemyDeath);
    METHOD(t, Win);
}

void EnemyCounter::registerStatics(engine::TypeRegistry& registry) { STATIC_FIELD(registry, EnemyCounter, Instance); }

} // namespace game
