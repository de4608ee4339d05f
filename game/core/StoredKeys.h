#pragma once
// Every stored-settings key of the game, exactly as stored. Each holds an int unless noted.
#include <string>

namespace game::keys {

inline constexpr const char* Level = "Level";                 // 1..10 career, 0 free mode
inline constexpr const char* UnlockedLevel = "UnlockedLevel"; // highest career level that may start
inline constexpr const char* TotalEarning = "TotalEarning";   // cash balance
inline constexpr const char* Earning = "Earning";             // earning of the level just played
inline constexpr const char* Time = "Time";                   // level seconds left at the level end
inline constexpr const char* GameOver = "GameOver";           // string: "LevelComplete", "TimeUp", "Crash"
inline constexpr const char* UnlockGun = "UnlockGun";         // + 1-based gun number: 1 once unlocked
inline constexpr const char* Truck = "Truck";                 // selected gun, 1-based
inline constexpr const char* GamePlayCount = "GamePlayCount"; // victories so far
inline constexpr const char* RateUs = "RateUs";
inline constexpr const char* LastDateTime = "LastDateTime";   // string: last day seen by the daily check
inline constexpr const char* LoginReward = "loginreward";
inline constexpr const char* FirstTime = "FirstTime";
inline constexpr const char* TermsShown = "TermsShown";
inline constexpr const char* UserConsent = "userConsent";

/// The level outcomes stored under "GameOver".
inline constexpr const char* LevelComplete = "LevelComplete";
inline constexpr const char* TimeUp = "TimeUp";
inline constexpr const char* Crash = "Crash";

inline std::string unlockGun(long long gunNumber) { return UnlockGun + std::to_string(gunNumber); }

} // namespace game::keys
