#pragma once
// What the scores board answers, read as outside input: every field checked
// and bounded before the game shows it, and anything else one plain line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/board_link.h"

namespace snipnet {

inline constexpr size_t kMostBoardLines = 200;
inline constexpr size_t kLongestErrorLine = 200;

// A run the board took: `{"ok": true, "id": ..., "score": N, "rank": N, "board": ...}`.
struct PlacedRun {
  std::string id;
  int score = 0;
  int rank = 0;
  std::string board;
};
std::optional<PlacedRun> ReadPlacedRun(std::string_view body, std::string& error);

// A board: `{"ok": true, "board": ..., "entries": [{"rank", "name", "score", "run", "player"}, ...]}`.
struct ReadBoard {
  std::string board;
  std::vector<BoardLine> lines;
};
std::optional<ReadBoard> ReadBoardAnswer(std::string_view body, std::string& error);

// The board's own line for a refusal (`{"ok": false, "error": ...}`), or a
// plain one naming the status; one line, printable, bounded.
std::string RefusalLine(std::string_view body, int status);

// A run's id as the board gives it: 1 to 64 letters, digits, '-' or '_'.
bool IsRunId(std::string_view id);
// A board's name: "all" or "daily/YYYY-MM-DD".
bool IsBoardName(std::string_view name);

}  // namespace snipnet
