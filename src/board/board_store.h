#pragma once
// Where the scores board keeps its players, runs and boards. Two stores stand
// behind this one interface: SQLite in one file on one machine, and Redis for
// any number of board processes on any number of machines. Every call is safe
// from any thread; a store that cannot be reached throws StoreUnavailable,
// which the doors answer with 503.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace snipnet::board {

class StoreUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A run the referee has played again. Its id comes from its replay's bytes,
// so the same replay sent twice is the same run.
struct RunRecord {
  std::string id;
  std::string player;  // the public id
  std::string name;    // the display name it was sent with
  std::string board;   // "all" or "daily/YYYY-MM-DD"
  int64_t score = 0;   // as the referee computed it
  int64_t at = 0;      // seconds since 1970 (UTC) when it was accepted
  std::string replay;  // the replay's bytes
};

// What a stored run says of itself, without its replay.
struct RunSummary {
  std::string player;
  std::string board;
  int64_t score = 0;
};

// One line of a board: each player holds one line, their best run there.
// Lines are ordered by score, highest first; of equal scores, the one that
// reached the board first ranks first.
struct BoardEntry {
  int64_t rank = 0;  // 1 for the top
  std::string player;
  std::string name;
  int64_t score = 0;
  std::string run;  // the id of the run that holds the line
};

// Highest score a board orders exactly (both stores keep score and arrival
// order in one number; Redis's is a double).
inline constexpr int64_t kMaxBoardScore = (int64_t{1} << 21) - 1;

// Both stores refuse a run whose score they cannot order exactly (below 0
// or above kMaxBoardScore) with this std::invalid_argument.
inline void RequireBoardScore(int64_t score) {
  if (score < 0 || score > kMaxBoardScore) {
    throw std::invalid_argument("a score of " + std::to_string(score) + " is outside the board's 0 to " +
                                std::to_string(kMaxBoardScore));
  }
}

class BoardStore {
 public:
  virtual ~BoardStore() = default;

  // Ties `player` to `keyHash` on its first sight; true if the player is new
  // or already tied to this hash, false if it is tied to another.
  virtual bool ClaimPlayer(const std::string& player, const std::string& keyHash) = 0;

  // Stores `run` and puts it on its board: the player's line there takes
  // this run if it scores higher than the line's, and the line's name
  // becomes the run's. A run whose id is already stored is stored once:
  // its board is brought up to date again (so that a run sent again after
  // a lost answer lands whole) and nothing else changes. Answers the
  // player's rank on the board afterwards. One transaction: a run that was
  // answered is never lost.
  virtual int64_t AddRun(const RunRecord& run) = 0;

  virtual std::optional<RunSummary> FindRun(const std::string& id) = 0;
  virtual std::optional<std::string> ReplayOf(const std::string& id) = 0;

  // The first `count` lines of `board` (fewer if it holds fewer).
  virtual std::vector<BoardEntry> Top(const std::string& board, int count) = 0;
  // The player's line and up to `radius` lines either side; empty if the
  // player has no line there.
  virtual std::vector<BoardEntry> Around(const std::string& board, const std::string& player, int radius) = 0;
  // The player's line, if any.
  virtual std::optional<BoardEntry> LineOf(const std::string& board, const std::string& player) = 0;

  // Removes a run (an operator's act on the command line); the player's line
  // falls back to their best remaining run on that board, or goes. False if
  // there was no such run.
  virtual bool RemoveRun(const std::string& id) = 0;

  // Counts one more request for `who` ("player:..." or "address:...") in the
  // minute `minute` (seconds since 1970 / 60) and answers the count so far,
  // shared by every board process over the store.
  virtual int64_t CountInMinute(const std::string& who, int64_t minute) = 0;
};

}  // namespace snipnet::board
