#pragma once
// Preference keys of the current storage layout (version 2) and the texts
// stored under them.
#include <string_view>

namespace snipnet::pref_keys {

inline constexpr const char* kVersion = "version";
inline constexpr int kCurrentVersion = 2;
inline constexpr const char* kMaxScore = "MaxScore";
inline constexpr const char* kMoney = "Money";
inline constexpr const char* kExperience = "Experience";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kTeach = "Teach";
inline constexpr const char* kHand = "Hand";
inline constexpr const char* kNotifications = "Notifications";
inline constexpr const char* kFirstGame = "FirstGame";
inline constexpr const char* kMiddleScoreInGame = "MiddleScoreInGame";
inline constexpr const char* kMaxCutSimpleScore = "MaxCutSimpleScore";
inline constexpr const char* kMaxCutSimpleMoney = "MaxCutSimpleMoney";
inline constexpr const char* kMaxCutGameMoney = "MaxCutGameMoney";
inline constexpr const char* kRemoveMoney = "RemoveMoney";
inline constexpr const char* kAllMoney = "AllMoney";
inline constexpr const char* kAllGames = "AllGames";
inline constexpr const char* kAdsReward = "AdsReward";
inline constexpr const char* kAdsRestart = "AdsRestart";
inline constexpr const char* kDay = "Day";
inline constexpr const char* kColorSelectTheme = "ColorSelectTheme";
// The day's network: its bests, streak and best streak (game/daily_record.h).
inline constexpr const char* kDailyBests = "DailyBests";
inline constexpr const char* kDailyStreak = "DailyStreak";
inline constexpr const char* kDailyLastDay = "DailyLastDay";
inline constexpr const char* kDailyBestStreak = "DailyBestStreak";
// The scores board (scoreboard/): the switch ("on"; anything else is off),
// the name shown on the board, the player's public id (32 hexadecimal
// digits) and secret key (64), and the runs waiting to be sent
// (scoreboard/run_queue.h). None of them goes into a replay, and the key is
// never shown.
inline constexpr const char* kBoardOn = "BoardOn";
inline constexpr const char* kBoardName = "BoardName";
inline constexpr const char* kBoardPlayer = "BoardPlayer";
inline constexpr const char* kBoardKey = "BoardKey";
inline constexpr const char* kBoardQueue = "BoardQueue";

inline constexpr const char* kTrue = "true";
inline constexpr const char* kFalse = "false";
inline constexpr const char* kRight = "right";
inline constexpr const char* kLeft = "left";
inline constexpr const char* kOn = "on";
inline constexpr const char* kOff = "off";
inline constexpr const char* kLocked = "locked";

inline constexpr int kDailyAdverts = 3;
inline constexpr int kMaxLevel = 100;
inline constexpr int kMaxExperience = 25750;  // the threshold of the last level
inline constexpr int kBoardQueueRuns = 3;     // runs waiting to be sent; the oldest goes first
inline constexpr int kBoardRunBytes = 48 * 1024;  // a queued run's replay, as the kept games

// A stored value that must never be shown (the automation's answers, logs).
inline bool IsSecretKey(std::string_view key) { return key == kBoardKey; }

}  // namespace snipnet::pref_keys
