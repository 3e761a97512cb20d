#pragma once
// Which board a run belongs on, and whether it may go there now: a game of
// the day's network goes on that day's board, while that day lasts (and a
// grace after it, for a game finished near midnight or sent from a queue);
// every other game goes on the all-time board.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "replay/replay.h"

namespace snipnet::board {

inline constexpr const char* kAllTimeBoard = "all";

// "daily/YYYY-MM-DD" for a day (days since 1970-01-01).
std::string DailyBoard(long day);

// True for "all" and for "daily/YYYY-MM-DD" of a real date.
bool IsBoardName(std::string_view name);

// The board of `replay` sent at `nowSeconds` (since 1970, UTC), or nothing
// with the reason in `error`.
std::optional<std::string> BoardOfRun(const Replay& replay, uint64_t contentFingerprint, int64_t nowSeconds,
                                      int graceHours, std::string& error);

}  // namespace snipnet::board
