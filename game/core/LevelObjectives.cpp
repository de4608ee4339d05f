/*
 * Supplies the objective texts from one shared list, built on the first call.
 */
#include "game/core/LevelObjectives.h"

namespace game {

const std::vector<std::string>& levelObjectiveTexts() {
    // Order matters: levelNo 0 reads the first entry, levelNo 9 the last.
    static const std::vector<std::string> texts{
        "Kill 3 ParaTroopers",
        "Kill 3 Troops & Destroy 2 Tanks",
        "Destroy 4 Cars",
        "Kill 2 Troops & Destroy 2 Cars",
        "Kill 2 Troops & Destroy 2 Cars,",
        "Destroy 2 Cars",
        "Kill 4 Troops ",
        "Kill 4 Cars",
        "Kill 3 Troops & Destroy 3 Cars",
        "Kill 9 Troops & Destroy 3 Cars",
    };
    return texts;
}

} // namespace game
