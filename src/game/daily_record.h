#pragma once
// The record of the day's network: each day's best score over the last 30
// days, the streak of days played and the best streak.
//
// The streak counts the days on which a daily game was finished. A day played
// the day after the last one played, or the day after that (one missed day in
// between), adds one; after two or more missed days it starts again at 1.
// More tries on a day already played change only that day's best. A day before
// the last one played (a clock set back) keeps its best, but the streak and
// the last day stay as they were, so the streak never runs backwards.
//
// Stored as four keys ("DailyBests", "DailyStreak", "DailyLastDay",
// "DailyBestStreak"). The bests are text: "day:score" pairs, the day in days
// since 1970-01-01 (UTC), comma-separated, in rising days, all within the 30
// days that end on the latest of them, e.g. "20500:37,20502:12". A text that
// does not read exactly so reads as no bests at all.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snipnet {

class PrefStore;

namespace daily {

inline constexpr int kDays = 30;  // days the bests are kept for
// The most days from one day played to the next for the streak to go on:
// one missed day between them.
inline constexpr long kStreakGap = 2;

struct DayBest {
  long day = 0;  // days since 1970-01-01, UTC
  int score = 0;
  bool operator==(const DayBest&) const = default;
};

struct DailyRecord {
  std::vector<DayBest> bests;  // rising days, within kDays of the latest
  int streak = 0;
  std::optional<long> lastDay;  // the day the streak last counted; none before the first game
  int bestStreak = 0;
  bool operator==(const DailyRecord&) const = default;

  // The record after a daily game finished on `day` with `score`.
  DailyRecord AfterGame(long day, int score) const;

  // The best on `day`, none when not played.
  std::optional<int> BestOn(long day) const;
  // The streak as it stands on `today`: 0 once it can no longer go on.
  int StreakOn(long today) const;
  // The bests of the kDays days ending on `today`, the oldest first.
  std::array<std::optional<int>, kDays> BestsEndingOn(long today) const;
};

// Each played day's best as a share (0..1) of the row's highest, a missed
// day none. A row whose highest is 0 shares 0 on every day played.
std::array<std::optional<float>, kDays> Shares(const std::array<std::optional<int>, kDays>& row);

// The bests text, and back. A malformed text reads as no bests.
std::vector<DayBest> ParseBests(std::string_view text);
std::string FormatBests(const std::vector<DayBest>& bests);

// The record held in `prefs`; stored values the game could not have written
// read as no record under that key.
DailyRecord ReadDailyRecord(const PrefStore& prefs);
// Writes `record` in one group, so its keys are kept together or not at all.
void WriteDailyRecord(PrefStore& prefs, const DailyRecord& record);

}  // namespace daily
}  // namespace snipnet
