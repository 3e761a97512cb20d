#pragma once
// The stored keys of the current storage layout (version 2), one row each, and
// the texts stored under them. A row is the whole of a key: the first-run
// writes (game/menu_store.cpp), the clamps at read (keys/reachable_values.h),
// the fuzzers' key list and the masking of secrets all read this table. Names,
// types and values are stored data: they never change once shipped.
#include <limits>
#include <string_view>

#include "keys/stored_key.h"

namespace snipnet::pref_keys {

inline constexpr int kCurrentVersion = 2;
inline constexpr int kDailyAdverts = 3;
inline constexpr int kMaxLevel = 100;
inline constexpr int kMaxExperience = 25750;  // the threshold of the last level
inline constexpr int kNoMore = std::numeric_limits<int>::max();
inline constexpr int kBoardQueueRuns = 3;         // runs waiting to be sent; the oldest goes first
inline constexpr int kBoardRunBytes = 48 * 1024;  // a queued run's replay, as the kept games

// Switches are stored as texts, so a missing one matches neither of its two: without a stored
// hand, UpdateHand takes the left, and the first press writes "right".
inline constexpr const char* kTrue = "true";
inline constexpr const char* kFalse = "false";
inline constexpr const char* kRight = "right";
inline constexpr const char* kLeft = "left";
inline constexpr const char* kOn = "on";
inline constexpr const char* kOff = "off";
inline constexpr const char* kLocked = "locked";

// Money only goes below what it holds through a purchase the balance covers,
// and every record and statistic only grows (AllGames gives back at most the
// game it counted): hence the ranges.
inline constexpr StoredKey kStoredKeys[] = {
    IntKey("version").Written(FirstRun::Reset, kCurrentVersion),
    IntKey("MaxScore").Written(FirstRun::Progress, 0).Reaching(0, kNoMore),
    IntKey("Money").Written(FirstRun::Progress, 0).Reaching(0, kNoMore),
    IntKey("Experience").Written(FirstRun::Progress, 0).Reaching(0, kMaxExperience),
    IntKey("Level").Written(FirstRun::Progress, 0).Reaching(0, kMaxLevel),
    FloatKey("Sound").Written(FirstRun::Progress, 0.5f),
    FloatKey("Music").Written(FirstRun::Progress, 0.0f),
    TextKey("Teach").Written(FirstRun::Progress, kTrue),  // the tutorial is still to come
    TextKey("Hand").Written(FirstRun::Reset, kRight),
    TextKey("Notifications").Written(FirstRun::Reset, kOn),
    TextKey("FirstGame").Written(FirstRun::Reset, ""),  // the start-up decides it from "Teach"
    FloatKey("MiddleScoreInGame").Written(FirstRun::Reset, 0.0f),
    IntKey("MaxCutSimpleScore").Written(FirstRun::Reset, 0).Reaching(0, kNoMore),
    IntKey("MaxCutSimpleMoney").Written(FirstRun::Reset, 0).Reaching(0, kNoMore),
    IntKey("MaxCutGameMoney").Written(FirstRun::Reset, 0).Reaching(0, kNoMore),
    IntKey("RemoveMoney").Written(FirstRun::Reset, 0).Reaching(0, kNoMore),
    IntKey("AllMoney").Written(FirstRun::Reset, 0).Reaching(0, kNoMore),
    IntKey("AllGames").Written(FirstRun::Reset, 0).Reaching(0, kNoMore),
    IntKey("AdsReward").Written(FirstRun::Reset, kDailyAdverts),
    IntKey("AdsRestart").Written(FirstRun::Reset, kDailyAdverts),
    IntKey("Day").WrittenToday(FirstRun::Reset),  // the day of the year the quotas were given for
    IntKey("ColorSelectTheme"),                   // the active theme; themes/data.cpp starts it at 0
    // The day's network: its bests, streak and best streak (game/daily_record.h).
    TextKey("DailyBests"),
    IntKey("DailyStreak"),
    IntKey("DailyLastDay"),
    IntKey("DailyBestStreak"),
    // The scores board (scoreboard/): the switch ("on"; anything else is off),
    // the name shown on the board, the player's public id (32 hexadecimal
    // digits) and secret key (64), and the runs waiting to be sent
    // (board_client/run_queue.h).
    TextKey("BoardOn").KeptOutOfReplays(),
    TextKey("BoardName").KeptOutOfReplays(),
    TextKey("BoardPlayer").KeptOutOfReplays(),
    TextKey("BoardKey").Secret().KeptOutOfReplays(),
    TextKey("BoardQueue").KeptOutOfReplays(),
};
static_assert(FirstRowProblem(kStoredKeys).what.empty(),
              "a row of kStoredKeys contradicts itself (FirstRowProblem says which)");

// A key's name, refused at compile time unless the table has its row.
// (A loop, not FindRow: GCC's sanitizers refuse a pointer's null test at compile time.)
consteval const char* KeyName(std::string_view name) {
  for (const StoredKey& row : kStoredKeys)
    if (name == row.name) return row.name;
  throw "a stored key without a row in kStoredKeys";
}

inline constexpr const char* kVersion = KeyName("version");
inline constexpr const char* kMaxScore = KeyName("MaxScore");
inline constexpr const char* kMoney = KeyName("Money");
inline constexpr const char* kExperience = KeyName("Experience");
inline constexpr const char* kLevel = KeyName("Level");
inline constexpr const char* kSound = KeyName("Sound");
inline constexpr const char* kMusic = KeyName("Music");
inline constexpr const char* kTeach = KeyName("Teach");
inline constexpr const char* kHand = KeyName("Hand");
inline constexpr const char* kNotifications = KeyName("Notifications");
inline constexpr const char* kFirstGame = KeyName("FirstGame");
inline constexpr const char* kMiddleScoreInGame = KeyName("MiddleScoreInGame");
inline constexpr const char* kMaxCutSimpleScore = KeyName("MaxCutSimpleScore");
inline constexpr const char* kMaxCutSimpleMoney = KeyName("MaxCutSimpleMoney");
inline constexpr const char* kMaxCutGameMoney = KeyName("MaxCutGameMoney");
inline constexpr const char* kRemoveMoney = KeyName("RemoveMoney");
inline constexpr const char* kAllMoney = KeyName("AllMoney");
inline constexpr const char* kAllGames = KeyName("AllGames");
inline constexpr const char* kAdsReward = KeyName("AdsReward");
inline constexpr const char* kAdsRestart = KeyName("AdsRestart");
inline constexpr const char* kDay = KeyName("Day");
inline constexpr const char* kColorSelectTheme = KeyName("ColorSelectTheme");
inline constexpr const char* kDailyBests = KeyName("DailyBests");
inline constexpr const char* kDailyStreak = KeyName("DailyStreak");
inline constexpr const char* kDailyLastDay = KeyName("DailyLastDay");
inline constexpr const char* kDailyBestStreak = KeyName("DailyBestStreak");
inline constexpr const char* kBoardOn = KeyName("BoardOn");
inline constexpr const char* kBoardName = KeyName("BoardName");
inline constexpr const char* kBoardPlayer = KeyName("BoardPlayer");
inline constexpr const char* kBoardKey = KeyName("BoardKey");
inline constexpr const char* kBoardQueue = KeyName("BoardQueue");

// A stored value that must never be shown (the automation's answers, logs).
constexpr bool IsSecretKey(std::string_view key) {
  const StoredKey* row = FindRow(kStoredKeys, key);
  return row && row->secret;
}

}  // namespace snipnet::pref_keys
