/*
 * Builds the runs, the one-line texts and the stores that the board tests share. Each Open makes a
 * new store object over the same file or server, so a test can drop one and read its data through
 * another.
 */
#include "store_kinds.h"

#include "board/redis/redis_board_store.h"
#include "board/sqlite/sqlite_board_store.h"

namespace snipnet::board {

RunRecord MakeRun(const std::string& id, const std::string& player, int64_t score, const std::string& name,
                  const std::string& board) {
  // Filled by position: name and board come before score here, unlike in the parameters.
  return {id, player, name, board, score, 1'800'000'000, "replay of " + id};
}

std::string Described(const BoardEntry& line) {
  return std::to_string(line.rank) + " " + line.player + " " + std::to_string(line.score) + " " + line.name + " " +
         line.run;
}

std::string Described(const std::optional<BoardEntry>& line) { return line ? Described(*line) : "no line"; }

std::vector<std::string> Described(const std::vector<BoardEntry>& lines) {
  std::vector<std::string> described;
  for (const BoardEntry& line : lines) described.push_back(Described(line));
  return described;
}

std::unique_ptr<BoardStore> SqliteKind::Open() const { return std::make_unique<SqliteBoardStore>(file()); }

// folder_ is declared before server_, so it exists when the server's path is made and outlives the
// server.
RedisKind::RedisKind() : server_(folder_.path() / "redis") { server_.Start(); }

std::unique_ptr<BoardStore> RedisKind::Open() const {
  return std::make_unique<RedisBoardStore>("127.0.0.1", server_.port());
}

}  // namespace snipnet::board
