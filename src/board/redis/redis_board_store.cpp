/*
 * Keeps players, runs, boards and rate counters in Redis. Each method builds its keys, borrows a
 * connection through the pool and sends either plain commands, for players and stored runs, or a
 * script, for boards and counters. The run's hash and its board are written in separate steps:
 * AddRun writes the hash first and RemoveRun deletes it last, so a call cut short leaves the hash
 * behind and can be repeated. Top, Around and LineOf all read through ReadLines, which turns the
 * script's flat answer into ranked lines.
 */
#include "board/redis/redis_board_store.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "board/redis/redis_durability.h"
#include "board/redis/redis_keys.h"

namespace snipnet::board {
namespace {

// A rate counter outlives its minute by one, for requests that straddle it.
constexpr std::string_view kRateSeconds = "120";

// Runs while the store is being constructed, so pool_ must be declared before scripts_ in the
// class. The durability check comes before the scripts are loaded, and its exception leaves the
// constructor: no store exists over a Redis that was found not to keep its writes.
RedisScripts ReadyScripts(RedisPool& pool) {
  return pool.With([&](RedisConnection& connection) {
    RequireDurableRedis(connection, pool.where());
    return RedisScripts(connection);
  });
}

// Takes the whole text or throws: empty text, 12x and a number too large for 64 bits are all
// refused rather than read in part.
int64_t NumberOf(const std::string& text) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw std::runtime_error("Redis holds \"" + text + "\" where the board keeps a number");
  }
  return number;
}

// A line's score from its combined score (score * 2^32 + order), which
// Redis writes as a double's exact digits.
int64_t ScoreOfCombined(const std::string& text) {
  char* end = nullptr;
  const double combined = std::strtod(text.c_str(), &end);
  // Written as !(combined >= 0) so that NaN is refused along with negatives. The upper bound is
  // 2^53, up to which a double holds every whole number; kMaxBoardScore with the largest 32-bit
  // order comes to 2^53 - 1.
  if (end != text.c_str() + text.size() || !(combined >= 0) || combined > 9007199254740992.0) {
    throw std::runtime_error("Redis holds \"" + text + "\" where the board keeps a line's score");
  }
  // The shift drops the order and leaves the score: a score of 5 with order 7 is stored as
  // 21474836487, which gives 5 again.
  return static_cast<int64_t>(combined) >> 32;
}

}  // namespace

RedisBoardStore::RedisBoardStore(const std::string& host, int port, RedisStoreOptions options)
    : pool_(host, port, options), scripts_(ReadyScripts(pool_)) {}

bool RedisBoardStore::ClaimPlayer(const std::string& player, const std::string& keyHash) {
  const std::string key = PlayerKey(player);
  return pool_.With([&](RedisConnection& connection) {
    // HSETNX writes only if the field is absent, in one step. When two boards claim a new player
    // at once, one gets 1 and the other compares its hash with the one just stored; a tie is not
    // overwritten here.
    if (connection.Command({"HSETNX", key, "key", keyHash}).value().Integer() == 1) return true;
    return connection.Command({"HGET", key, "key"}).value().Text() == keyHash;
  });
}

int64_t RedisBoardStore::AddRun(const RunRecord& run) {
  // Comes before anything is sent, so a refused score leaves no stored run behind.
  RequireBoardScore(run.score);
  const BoardKeys sentTo(run.board);
  const std::string score = std::to_string(run.score);
  const std::string at = std::to_string(run.at);
  return pool_.With([&](RedisConnection& connection) {
    // The reply is kept in a local because the fields below are views into it and would dangle
    // once it was freed.
    const RedisReply stored =
        scripts_.Run(connection, kStoreRun, {RunKey(run.id)}, {run.player, run.name, run.board, score, at, run.replay});
    // The run as it was first stored stands, for a run sent again too.
    const RedisValue fields = stored.value();
    const std::string player = fields[0].Text(), name = fields[1].Text(), board = fields[2].Text();
    const std::string storedScore = fields[3].Text();
    const BoardKeys keys(board);
    // The keys and values come from the first script's answer, not from the argument. If a run is
    // sent again under another name, the line is still written with the name first stored.
    const RedisReply rank =
        scripts_.Run(connection, kAddToBoard, {keys.lines, keys.seq, keys.run, keys.name, keys.RunsOf(player)},
                     {player, run.id, storedScore, name});
    // Redis counts ranks from 0, the board from 1.
    return rank.value().Integer() + 1;
  });
}

std::optional<RunSummary> RedisBoardStore::FindRun(const std::string& id) {
  const std::string key = RunKey(id);
  return pool_.With([&](RedisConnection& connection) -> std::optional<RunSummary> {
    const RedisReply found = connection.Command({"HMGET", key, "player", "board", "score"});
    const RedisValue fields = found.value();
    // HMGET answers a list of nils for a key that does not exist, so the player field alone tells
    // whether the run is there.
    if (fields[0].IsNil()) return std::nullopt;
    return RunSummary{fields[0].Text(), fields[1].Text(), NumberOf(fields[2].Text())};
  });
}

std::optional<std::string> RedisBoardStore::ReplayOf(const std::string& id) {
  const std::string key = RunKey(id);
  return pool_.With([&](RedisConnection& connection) -> std::optional<std::string> {
    const RedisReply found = connection.Command({"HGET", key, "replay"});
    if (found.value().IsNil()) return std::nullopt;
    return found.value().Text();
  });
}

std::vector<BoardEntry> RedisBoardStore::Top(const std::string& board, int count) {
  if (count <= 0) return {};
  return ReadLines(board, "top", {}, count);
}

std::vector<BoardEntry> RedisBoardStore::Around(const std::string& board, const std::string& player, int radius) {
  // A negative radius becomes 0, which asks for the player's own line alone, as LineOf does.
  return ReadLines(board, "around", player, std::max(radius, 0));
}

std::optional<BoardEntry> RedisBoardStore::LineOf(const std::string& board, const std::string& player) {
  std::vector<BoardEntry> line = ReadLines(board, "around", player, 0);
  if (line.empty()) return std::nullopt;
  return std::move(line.front());
}

bool RedisBoardStore::RemoveRun(const std::string& id) {
  const std::string key = RunKey(id);
  return pool_.With([&](RedisConnection& connection) {
    const RedisReply found = connection.Command({"HMGET", key, "player", "board"});
    const RedisValue fields = found.value();
    // Also the answer when a removal that finished is asked for again, since the hash is gone by
    // then.
    if (fields[0].IsNil()) return false;
    const std::string player = fields[0].Text();
    const BoardKeys keys(fields[1].Text());
    // Off the board first: a removal cut short is finished by running it
    // again, as long as the run's hash still says where it was.
    scripts_.Run(connection, kRemoveFromBoard, {keys.lines, keys.run, keys.name, keys.RunsOf(player)}, {player, id});
    connection.Command({"DEL", key});
    return true;
  });
}

int64_t RedisBoardStore::CountInMinute(const std::string& who, int64_t minute) {
  const std::string key = RateKey(who, minute);
  return pool_.With([&](RedisConnection& connection) {
    return scripts_.Run(connection, kCountRequest, {key}, {kRateSeconds}).value().Integer();
  });
}

std::vector<BoardEntry> RedisBoardStore::ReadLines(const std::string& board, std::string_view mode,
                                                   const std::string& player, int count) {
  const BoardKeys keys(board);
  const std::string counted = std::to_string(count);
  return pool_.With([&](RedisConnection& connection) {
    const RedisReply read =
        scripts_.Run(connection, kReadLines, {keys.lines, keys.run, keys.name}, {mode, player, counted});
    const RedisValue values = read.value();
    std::vector<BoardEntry> lines;
    // An empty answer means no lines, and has to be caught before values[0] is read, which would
    // throw.
    if (values.Size() == 0) return lines;
    const int64_t first = values[0].Integer();
    // After the first line's rank, counted from 0, come four values a line: player, combined
    // score, name, run id. The rank is worked out before the line is added: with first at 10, the
    // lines get 11, 12, 13.
    for (size_t i = 1; i + 3 < values.Size(); i += 4) {
      lines.push_back({first + int64_t(lines.size()) + 1, values[i].Text(), values[i + 2].Text(),
                       ScoreOfCombined(values[i + 1].Text()), values[i + 3].Text()});
    }
    return lines;
  });
}

}  // namespace snipnet::board
