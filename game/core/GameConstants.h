#pragma once
// The shared game state: process-wide values that survive scene loads and reset when the app restarts
// (every field is registered as a static, so a restart puts it back to the value below).
#include "game/core/GameMode.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class GameConstants {
public:
    /// Index of the selected gun among the gun mount's guns (0 main gun, 1 anti-aircraft gun).
    static int gunIndex;
    static bool isFirstRun;
    /// Gun and bullet handlers stop working while this is true.
    static bool isGameOver;
    static bool isGamePaused;
    static bool isMissionFailed;
    static bool isCrashed;
    static bool isShowingObjective;
    static int totalCoins;
    static int gamePlayCount;
    /// Shot allowance of the current level.
    static int bulletCountForLevel;
    /// Shots fired in the current attempt.
    static int bulletShot;
    static GameMode CurrentGameMode;
    static int mm;
    static int ss;
    static int totalCash;
    /// 0-based career level being played: the stored "Level" minus 1.
    static int levelNo;
    static int totalLevels;

    /// Clears the level-end flags and the coin count.
    static void Reset();

    static void registerStatics(engine::TypeRegistry& registry);
};

} // namespace game
