#pragma once
// The board in one SQLite file, for a board on one machine. Each run is
// one transaction, synced to the disk before AddRun answers. One connection
// under a mutex: every call is a few indexed statements, and the write lock
// is one per file in any case.
#include <mutex>
#include <string>

#include "board/board_store.h"
#include "board/sqlite/minute_counter.h"
#include "board/sqlite/sqlite_connection.h"

namespace snipnet::board {

class SqliteBoardStore final : public BoardStore {
 public:
  // Opens (or makes) the board in `file`. Throws a std::runtime_error naming
  // the file when it cannot be written or is not a board.
  explicit SqliteBoardStore(const std::string& file);

  bool ClaimPlayer(const std::string& player, const std::string& keyHash) override;
  int64_t AddRun(const RunRecord& run) override;
  std::optional<RunSummary> FindRun(const std::string& id) override;
  std::optional<std::string> ReplayOf(const std::string& id) override;
  std::vector<BoardEntry> Top(const std::string& board, int count) override;
  std::vector<BoardEntry> Around(const std::string& board, const std::string& player, int radius) override;
  std::optional<BoardEntry> LineOf(const std::string& board, const std::string& player) override;
  bool RemoveRun(const std::string& id) override;
  // Kept in memory: see MinuteCounter.
  int64_t CountInMinute(const std::string& who, int64_t minute) override;

 private:
  // The callers hold mutex_.
  std::optional<BoardEntry> Line(const std::string& board, const std::string& player);
  std::vector<BoardEntry> Lines(const std::string& board, int64_t offset, int64_t count);
  enum class Side { Above, Below };
  // Up to `count` lines next to the line (score, seq) on one side, nearest first; ranks left 0.
  std::vector<BoardEntry> Nearest(const std::string& board, int64_t score, int64_t seq, int64_t count, Side side);
  // Gives the player's line on `board` to their best run there, keeping the
  // line's name, or removes the line when they have no run there.
  void PutBestRunOnLine(const std::string& board, const std::string& player);

  std::mutex mutex_;
  SqliteConnection connection_;
  MinuteCounter minutes_;
};

}  // namespace snipnet::board
