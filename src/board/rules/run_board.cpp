/*
 * Builds and checks board names, and picks a run's board from the replay's start mode. A daily
 * game must also carry the seed of its date and arrive within that day's window.
 */
#include "board/rules/run_board.h"

#include "game/game_starts.h"
#include "platform/wall_clock.h"

namespace snipnet::board {
namespace {
constexpr int64_t kSecondsPerDay = 86400;
constexpr std::string_view kDailyPrefix = "daily/";
}  // namespace

std::string DailyBoard(long day) { return std::string(kDailyPrefix) + IsoDate(day); }

bool IsBoardName(std::string_view name) {
  if (name == kAllTimeBoard) return true;
  if (name.substr(0, kDailyPrefix.size()) != kDailyPrefix) return false;
  // The prefix matched, so the name is at least that long and this substr cannot throw.
  const std::string_view date = name.substr(kDailyPrefix.size());
  const std::optional<long> day = ParseIsoDate(date);
  // Only the canonical spelling names a board, so that one day has one board.
  return day && IsoDate(*day) == date;
}

std::optional<std::string> BoardOfRun(const Replay& replay, uint64_t contentFingerprint, int64_t nowSeconds,
                                      int graceHours, std::string& error) {
  switch (replay.start.mode) {
    case game_starts::kPlay:
      return std::string(kAllTimeBoard);
    case game_starts::kDaily: {
      // The seed is worked out again from the date and the content, so a replay cannot claim a day
      // with some other game.
      if (replay.start.seed != game_starts::DailySeed(replay.date, contentFingerprint)) {
        error = "the game is not the network of its day";
        return std::nullopt;
      }
      // The window includes its start and excludes its end: day 0 with 2 hours of grace runs from
      // 0 to 93600, so 93599 is accepted and 93600 is refused.
      const int64_t opens = int64_t(replay.date) * kSecondsPerDay;
      const int64_t closes = opens + kSecondsPerDay + int64_t(graceHours) * 3600;
      if (nowSeconds < opens || nowSeconds >= closes) {
        error = "the day of this network is over (or not yet here)";
        return std::nullopt;
      }
      return DailyBoard(replay.date);
    }
    default:
      error = "the replay holds no game";
      return std::nullopt;
  }
}

}  // namespace snipnet::board
