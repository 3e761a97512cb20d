#pragma once
// The board in Redis, shared by any number of board processes. Each change
// to a board is one Lua script over that board's keys (redis_keys.h), so it
// is atomic and a cluster holds the board in one slot. Redis must sync each
// write before it answers (redis_durability.h); a Redis that stops turns
// into StoreUnavailable within the timeouts, and the store comes back by
// itself once Redis does.
#include <string>

#include "board/board_store.h"
#include "board/redis/redis_pool.h"
#include "board/redis/redis_scripts.h"

namespace snipnet::board {

using RedisStoreOptions = RedisPoolOptions;

class RedisBoardStore final : public BoardStore {
 public:
  // Connects, checks that Redis keeps what it answers and loads the
  // scripts. Throws StoreUnavailable when Redis cannot be reached, a
  // std::runtime_error when it would not keep the runs.
  RedisBoardStore(const std::string& host, int port, RedisStoreOptions options = {});

  bool ClaimPlayer(const std::string& player, const std::string& keyHash) override;
  // Two steps: the run's hash, then its board. A process that stops between
  // them leaves a stored run off its board; sent again, it lands whole.
  int64_t AddRun(const RunRecord& run) override;
  std::optional<RunSummary> FindRun(const std::string& id) override;
  std::optional<std::string> ReplayOf(const std::string& id) override;
  std::vector<BoardEntry> Top(const std::string& board, int count) override;
  std::vector<BoardEntry> Around(const std::string& board, const std::string& player, int radius) override;
  std::optional<BoardEntry> LineOf(const std::string& board, const std::string& player) override;
  bool RemoveRun(const std::string& id) override;
  int64_t CountInMinute(const std::string& who, int64_t minute) override;

 private:
  std::vector<BoardEntry> ReadLines(const std::string& board, std::string_view mode, const std::string& player,
                                    int count);

  RedisPool pool_;
  RedisScripts scripts_;
};

}  // namespace snipnet::board
