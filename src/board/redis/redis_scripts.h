#pragma once
// The Lua scripts that change or read a board. Each touches one board's
// keys only (those of BoardKeys), named in KEYS, so Redis runs it whole and
// alone, and a cluster finds all its keys in one slot.
#include <string>
#include <string_view>
#include <vector>

#include "board/redis/redis_connection.h"

namespace snipnet::board {

struct RedisScript {
  std::string_view body;
};

// Stores a run's hash unless one is stored under its id, then answers the
// stored run's player, name, board and score (the first sending's).
//   KEYS: run:{ID}   ARGV: player, name, board, score, at, replay
extern const RedisScript kStoreRun;
// Puts a stored run on its board and answers the player's rank there (0 for
// the top). Runs that the board has seen change nothing, so the script may
// run again for the same run: a run whose hash was stored but whose board
// was never told lands whole when it is sent again.
//   KEYS: lines, seq, run, name, runs of the player   ARGV: player, run id, score, name
extern const RedisScript kAddToBoard;
// Takes a run off its board; the player's line falls back to their best
// remaining run there, or goes.
//   KEYS: lines, run, name, runs of the player   ARGV: player, run id
extern const RedisScript kRemoveFromBoard;
// Answers the first rank (0 for the top) then player, combined score, name
// and run of each line: the first `count` lines ("top"), or the player's
// line and up to `count` either side ("around"; nothing if no line).
//   KEYS: lines, run, name   ARGV: "top" or "around", player, count
extern const RedisScript kReadLines;
// Counts one more request and answers the count; the counter expires.
//   KEYS: rate:{WHO}:MINUTE   ARGV: seconds it lives
extern const RedisScript kCountRequest;

// Runs scripts by their digest (EVALSHA), sending a script's text (EVAL)
// when Redis does not have it (a Redis restarted since, or another node).
class RedisScripts {
 public:
  // Loads every script above into Redis and keeps their digests.
  explicit RedisScripts(RedisConnection& connection);

  RedisReply Run(RedisConnection& connection, const RedisScript& script, const std::vector<std::string>& keys,
                 const std::vector<std::string_view>& arguments) const;

 private:
  const std::string& DigestOf(const RedisScript& script) const;
  std::vector<std::pair<const RedisScript*, std::string>> digests_;
};

}  // namespace snipnet::board
