/*
 * Keeps the first outcome of an attempt.
 */
#include "game/core/LevelOutcome.h"

#include "engine/core/Registry.h"

namespace game {

std::string LevelOutcome::decided;

bool LevelOutcome::decide(const std::string& outcome) {
    if (decided.empty()) {
        decided = outcome;
        return true;
    }
    // After "LevelComplete", a repeated "LevelComplete" gives true but "Crash" gives false.
    return decided == outcome;
}

void LevelOutcome::registerStatics(engine::TypeRegistry& r) { STATIC_FIELD(r, LevelOutcome, decided); }

} // namespace game
