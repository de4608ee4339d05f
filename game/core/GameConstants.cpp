/*
 * Defines the process-wide game state with its starting values, clears part of it on request, and
 * registers it with the type registry. Other code reads and writes these statics directly, so a
 * value stays until something assigns it. Reset() covers only the level-end flags, the pause flag
 * and the coin count.
 */
#include "game/core/GameConstants.h"

#include "engine/core/Registry.h"

namespace game {

int GameConstants::gunIndex = 0;
bool GameConstants::isFirstRun = true;
bool GameConstants::isGameOver = false;
bool GameConstants::isGamePaused = false;
bool GameConstants::isMissionFailed = false;
bool GameConstants::isCrashed = false;
bool GameConstants::isShowingObjective = false;
int GameConstants::totalCoins = 0;
int GameConstants::gamePlayCount = 1;
int GameConstants::bulletCountForLevel = 50;
int GameConstants::bulletShot = 0;
GameMode GameConstants::CurrentGameMode = GameMode::CareerMode;
int GameConstants::mm = 0;
int GameConstants::ss = 20;
int GameConstants::totalCash = 0;
int GameConstants::levelNo = 0;
int GameConstants::totalLevels = 15;

// Leaves bulletShot, bulletCountForLevel, gunIndex, isShowingObjective and the clock values mm and
// ss as they are; a caller starting an attempt has to set those itself.
void GameConstants::Reset() {
    isGameOver = false;
    isCrashed = false;
    isGamePaused = false;
    isMissionFailed = false;
    totalCoins = 0;
}

// A new static field needs a line here as well as its definition, or a restart will not put it
// back.
void GameConstants::registerStatics(engine::TypeRegistry& r) {
    STATIC_FIELD(r, GameConstants, gunIndex);
    STATIC_FIELD(r, GameConstants, isFirstRun);
    STATIC_FIELD(r, GameConstants, isGameOver);
    STATIC_FIELD(r, GameConstants, isGamePaused);
    STATIC_FIELD(r, GameConstants, isMissionFailed);
    STATIC_FIELD(r, GameConstants, isCrashed);
    STATIC_FIELD(r, GameConstants, isShowingObjective);
    STATIC_FIELD(r, GameConstants, totalCoins);
    STATIC_FIELD(r, GameConstants, gamePlayCount);
    STATIC_FIELD(r, GameConstants, bulletCountForLevel);
    STATIC_FIELD(r, GameConstants, bulletShot);
    STATIC_FIELD(r, GameConstants, CurrentGameMode);
    STATIC_FIELD(r, GameConstants, mm);
    STATIC_FIELD(r, GameConstants, ss);
    STATIC_FIELD(r, GameConstants, totalCash);
    STATIC_FIELD(r, GameConstants, levelNo);
    STATIC_FIELD(r, GameConstants, totalLevels);
}

} // namespace game
