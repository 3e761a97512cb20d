#pragma once
// What the board store tests share: each store over data of the test's own,
// and runs and lines written short.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_store.h"
#include "support/redis_server.h"
#include "support/scratch_folder.h"

namespace snipnet::board {

// A run whose replay names its id.
RunRecord MakeRun(const std::string& id, const std::string& player, int64_t score, const std::string& name = "Name",
                  const std::string& board = "all");

// "rank player score name run", to compare lines whole.
std::string Described(const BoardEntry& line);
std::string Described(const std::optional<BoardEntry>& line);
std::vector<std::string> Described(const std::vector<BoardEntry>& lines);

// SQLite, in a file of the test's folder.
class SqliteKind {
 public:
  std::unique_ptr<BoardStore> Open() const;
  std::string file() const { return folder_.File("board.sqlite3"); }

 private:
  snipnet::testing::ScratchFolder folder_;
};

// Redis, in a redis-server of the test's own, started with the object.
class RedisKind {
 public:
  RedisKind();
  std::unique_ptr<BoardStore> Open() const;
  snipnet::testing::RedisServer& server() { return server_; }

 private:
  snipnet::testing::ScratchFolder folder_;
  snipnet::testing::RedisServer server_;
};

}  // namespace snipnet::board
