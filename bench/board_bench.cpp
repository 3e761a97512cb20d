// What the scores board's work costs: playing every run again, and reading a
// board of a million players.
//
// The load to carry: a million players sending 5 runs a day, over 8 busy
// hours at 3 times the mean at the peak, is 5,000,000 / 28,800 s * 3 = 520
// runs a second, each played again by a referee, and as many board pages read
// if each player looks at the board once a run.
//
// BM_Referee/minutes:M: ReplayReferee::Verify on one thread of a careful game
//   (recorded_games.h: the careful bot in the real game scene) of M minutes,
//   1 and 5; the content is read once, as the board reads it, and each call
//   plays the whole game in a fresh engine. runs_per_s_per_core is what one
//   core verifies. Goal: at least 300 times real time (a five-minute run
//   within 1 s, replay_bench's goal for VerifyReplay).
// BM_RefereePool/minutes:M/threads:T: the same game, three runs per worker
//   sent at once to a RefereePool of T workers (1, 2, 4 and one per core) and
//   waited for. Goal: runs_per_s_per_core within 10% of BM_Referee's at every
//   T, so that the cores a day needs are its runs over one core's rate.
//   cpu_ms_per_run is the process's CPU time per run: it stays flat while the
//   pool scales, also where other programs on a busy machine lower the wall
//   figures.
//
// BM_BoardRead/store:S/door:D/read:R/clients:C: reads of the all-time board
//   holding a million runs of a million players, in SQLite (S 0) and in Redis
//   (S 1), by C client threads (1 and 8) for 3 s, each reading again as soon
//   as it is answered, about a random player each time; R 0 is the first 50
//   lines, 1 a player's neighbourhood (their line and 5 either side), 2 both,
//   as the board page asks for them. D 0 calls the store (BoardStore::Top and
//   Around) directly; D 1 sends GET /v1/boards/all?top=50 (top=0&around=ID,
//   top=50&around=ID) to a real BoardServer on 127.0.0.1 over keep-alive
//   connections (httplib::Client). p50_ms and p99_ms are the latencies the
//   clients saw, reads_per_s all clients' reads together, reads how many the
//   figures rest on. Goals: p99 under 50 ms at every read for one client,
//   through the server too, and at least 1,000 page reads a second (twice the
//   peak) with 8 clients, on either store.
//
// The million runs are put in place faster than AddRun would (a million
// synced transactions take hours): see "Bench fill" below. Before each fill
// the bench puts 300 runs into a store through ClaimPlayer and AddRun, and
// the same runs into another by its own fill, and stops unless both hold the
// same rows (SQLite) or keys and values (Redis); after it, the top 50 and 200
// random players' ranks must be the ones their scores give. The filled SQLite
// file is kept under the build folder, keyed by the store's schema and the
// fill's version, and used again by later runs.
#include <benchmark/benchmark.h>
#include <hiredis/hiredis.h>
#include <httplib.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <future>
#include <latch>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "board/board_store.h"
#include "board/open_board_store.h"
#include "board/redis/redis_keys.h"
#include "board/rules/digests.h"
#include "board/rules/run_board.h"
#include "board/server/board_server.h"
#include "board/server/referee_pool.h"
#include "recorded_games.h"
#include "replay/replay_verify.h"
#include "support/redis_server.h"

namespace snipnet::bench {
namespace {

constexpr long kMinuteFrames = 60 * 60;

// The careful bot's first game that lasts `minutes`, recorded once.
const RecordedGame& GameOfMinutes(long minutes) {
  return CarefulGame(SNIPNET_CONTENT_DIR, SIZE_MAX, minutes * kMinuteFrames);
}

const ReplayReferee& Referee() {
  static const ReplayReferee referee(SNIPNET_CONTENT_DIR);
  return referee;
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void GameCounters(benchmark::State& state, const RecordedGame& game) {
  state.counters["game_s"] = double(game.replay.frames) / 60.0;
  state.counters["score"] = game.score;
  state.counters["segments"] = double(game.segments);
  state.counters["lost"] = game.lost;
}

void BM_Referee(benchmark::State& state) {
  const RecordedGame& game = GameOfMinutes(state.range(0));
  const ReplayReferee& referee = Referee();
  std::string error;
  long wrong = 0;
  for (auto _ : state) {
    const std::optional<VerifiedGame> verified = referee.Verify(game.bytes, error);
    if (!verified || verified->outcome.score != game.score) ++wrong;
  }
  if (wrong) state.SkipWithError(("the referee did not give the bot's score: " + error).c_str());
  GameCounters(state, game);
  state.counters["runs_per_s_per_core"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Referee)->ArgName("minutes")->Arg(1)->Arg(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RefereePool(benchmark::State& state) {
  const RecordedGame& game = GameOfMinutes(state.range(0));
  const unsigned workers = unsigned(state.range(1));
  const size_t batch = 3 * size_t(workers);
  board::RefereePool pool(SNIPNET_CONTENT_DIR, workers, batch, std::chrono::hours(1));
  long wrong = 0;
  std::string error;
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    std::vector<std::future<board::Verdict>> verdicts;
    verdicts.reserve(batch);
    for (size_t i = 0; i < batch; ++i) {
      std::optional<std::future<board::Verdict>> verdict = pool.Submit(game.replay);
      if (!verdict) throw std::runtime_error("the pool turned a run away with room for it");
      verdicts.push_back(std::move(*verdict));
    }
    for (std::future<board::Verdict>& v : verdicts) {
      const board::Verdict verdict = v.get();
      if (!verdict.game || verdict.game->outcome.score != game.score) {
        ++wrong;
        error = verdict.error;
      }
    }
  }
  const double runs = double(state.iterations()) * double(batch);
  if (wrong) state.SkipWithError(("the pool did not give the bot's score: " + error).c_str());
  GameCounters(state, game);
  state.counters["threads"] = workers;
  state.counters["runs_per_s"] = benchmark::Counter(runs, benchmark::Counter::kIsRate);
  state.counters["runs_per_s_per_core"] = benchmark::Counter(runs / workers, benchmark::Counter::kIsRate);
  state.counters["cpu_ms_per_run"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / runs;
}

void PoolSizes(benchmark::internal::Benchmark* b) {
  const long cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<long> sizes;
  for (const long workers : {1L, 2L, 4L})
    if (workers < cores) sizes.push_back(workers);
  sizes.push_back(cores);
  for (const long minutes : {1L, 5L})
    for (const long workers : sizes) b->Args({minutes, workers});
}
BENCHMARK(BM_RefereePool)
    ->ArgNames({"minutes", "threads"})
    ->Apply(PoolSizes)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

// ---- Board reads -------------------------------------------------------

constexpr int kStoredRuns = 1'000'000;
constexpr int kTopLines = 50;
constexpr int kAroundRadius = 5;
constexpr std::chrono::milliseconds kWarmUp{300};
constexpr std::chrono::seconds kReadFor{3};
// Runs put in two ways before a fill, to see both leave the same store.
constexpr int kCheckRuns = 300;

enum class StoreKind { Sqlite, Redis };
enum class ReadKind { Top, Around, Page };

std::string BenchPlayer(int n) {
  char id[32];
  std::snprintf(id, sizeof id, "bench-player-%07d", n);
  return id;
}

// The scores of the bench's players, one run each, spread as a crowd's are:
// most near 90 (a careful player's first minute and a half), a few far more.
std::vector<int64_t> BenchScores() {
  std::mt19937 rng(2027);
  std::lognormal_distribution<double> spread(std::log(90.0), 0.7);
  std::vector<int64_t> scores(kStoredRuns);
  for (int64_t& score : scores) score = std::min<int64_t>(int64_t(spread(rng)), board::kMaxBoardScore);
  return scores;
}

// Player n's run, the n-th to arrive, and its player's key digest: what the
// doors would hand the store for it.
struct BenchRun {
  board::RunRecord run;
  std::string keyHash;
};

BenchRun MakeRun(int n, int64_t score) {
  constexpr int64_t kFirstAt = 1'798'761'600;  // 2027-01-01
  BenchRun made;
  made.run.player = BenchPlayer(n);
  made.run.name = "Bench " + std::to_string(n);
  made.run.board = board::kAllTimeBoard;
  made.run.score = score;
  made.run.at = kFirstAt + int64_t(n) * 30;
  made.run.replay = "bench replay " + std::to_string(n);
  made.run.id = board::RunId(made.run.replay);
  made.keyHash = board::KeyDigest("bench key " + std::to_string(n));
  return made;
}

// Through the store, as the doors do it: slow, and exactly right.
void AddThroughStore(board::BoardStore& store, const std::vector<int64_t>& scores, int count) {
  for (int n = 0; n < count; ++n) {
    const BenchRun made = MakeRun(n, scores[size_t(n)]);
    if (!store.ClaimPlayer(made.run.player, made.keyHash)) throw std::runtime_error("a bench player was taken");
    store.AddRun(made.run);
  }
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "snipnet-board-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + pattern);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

uint64_t Fnv1a(std::string_view text, uint64_t h = 1469598103934665603ull) {
  for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// ---- Bench fill: SQLite. ----------------------------------------------
// For the bench only: what ClaimPlayer and AddRun leave for a new player's
// first run, written straight into a file the store made (its own tables,
// its own columns, the same values and types its statements bind), many
// runs to a transaction and no sync until the end. FilledBoard compares
// the result with the store's own on kCheckRuns runs.

class SqliteFile {
 public:
  explicit SqliteFile(const std::string& file) {
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    db_.reset(opened);
    if (code != SQLITE_OK) throw std::runtime_error("cannot open " + file + ": " + sqlite3_errstr(code));
  }
  void Execute(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string why = message ? message : "?";
      sqlite3_free(message);
      throw std::runtime_error(sql + ": " + why);
    }
  }
  sqlite3* get() const { return db_.get(); }

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
  };
  std::unique_ptr<sqlite3, Closer> db_;
};

class BenchStatement {
 public:
  BenchStatement(const SqliteFile& file, const char* sql) : db_(file.get()) {
    if (sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db_));
  }
  ~BenchStatement() { sqlite3_finalize(statement_); }
  BenchStatement(const BenchStatement&) = delete;
  BenchStatement& operator=(const BenchStatement&) = delete;
  void BindText(int index, const std::string& text) {
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  void BindBytes(int index, const std::string& bytes) {
    sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  }
  void BindNumber(int index, int64_t value) { sqlite3_bind_int64(statement_, index, value); }
  // One row at a time; false when done.
  bool Step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) throw std::runtime_error(std::string("a bench statement failed: ") + sqlite3_errmsg(db_));
    return false;
  }
  void Run() {
    Step();
    sqlite3_reset(statement_);
  }
  std::string ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? text : "";
  }
  // Every column of the row, typed: the check compares what is stored, not what it reads as.
  std::string Row() const {
    std::string row;
    for (int c = 0; c < sqlite3_column_count(statement_); ++c) {
      // The type first: reading the bytes may convert the value.
      const int type = sqlite3_column_type(statement_, c);
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, c));
      row += std::to_string(type) + ":" + std::string(bytes ? bytes : "", size_t(sqlite3_column_bytes(statement_, c))) + "|";
    }
    return row;
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

void FillSqlite(const std::string& file, const std::vector<int64_t>& scores, int count) {
  constexpr int kRunsPerTransaction = 100'000;
  SqliteFile db(file);
  db.Execute("PRAGMA synchronous=OFF");
  db.Execute("PRAGMA cache_size=-1000000");
  BenchStatement player(db, "INSERT INTO players(id, key_hash) VALUES(?1, ?2)");
  BenchStatement run(db, "INSERT INTO runs(id, player, board, score, at, name, replay) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  BenchStatement line(db, "INSERT INTO lines(board, player, score, seq, run, name) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  for (int first = 0; first < count; first += kRunsPerTransaction) {
    db.Execute("BEGIN");
    for (int n = first; n < std::min(count, first + kRunsPerTransaction); ++n) {
      const BenchRun made = MakeRun(n, scores[size_t(n)]);
      const board::RunRecord& r = made.run;
      player.BindText(1, r.player);
      player.BindText(2, made.keyHash);
      player.Run();
      run.BindText(1, r.id);
      run.BindText(2, r.player);
      run.BindText(3, r.board);
      run.BindNumber(4, r.score);
      run.BindNumber(5, r.at);
      run.BindText(6, r.name);
      run.BindBytes(7, r.replay);
      run.Run();
      line.BindText(1, r.board);
      line.BindText(2, r.player);
      line.BindNumber(3, r.score);
      line.BindNumber(4, sqlite3_last_insert_rowid(db.get()));
      line.BindText(5, r.id);
      line.BindText(6, r.name);
      line.Run();
    }
    db.Execute("COMMIT");
  }
  db.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

// Every row of every table the file holds (sqlite_sequence too), and its schema.
std::vector<std::string> SqliteContents(const std::string& file) {
  SqliteFile db(file);
  std::vector<std::string> tables, contents;
  {
    BenchStatement schema(db, "SELECT type, name, sql FROM sqlite_schema ORDER BY name");
    while (schema.Step()) contents.push_back(schema.Row());
  }
  {
    BenchStatement names(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
    while (names.Step()) tables.push_back(names.ColumnText(0));
  }
  for (const std::string& table : tables) {
    std::string quoted = "\"";
    for (const char c : table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    BenchStatement rows(db, ("SELECT * FROM " + quoted + "\"").c_str());
    std::vector<std::string> kept;
    while (rows.Step()) kept.push_back(table + "|" + rows.Row());
    std::sort(kept.begin(), kept.end());
    contents.insert(contents.end(), kept.begin(), kept.end());
  }
  return contents;
}

// The store's tables, as it makes them in a new file, and the fill's own
// version: a filled file is used again only while both are the same.
std::string SqliteFillKey(const std::string& freshFile) {
  constexpr std::string_view kFillVersion = "1";
  std::string layout(kFillVersion);
  for (const std::string& row : SqliteContents(freshFile)) layout += row + "\n";
  {
    SqliteFile db(freshFile);
    for (const char* pragma : {"PRAGMA application_id", "PRAGMA user_version"}) {
      BenchStatement value(db, pragma);
      if (value.Step()) layout += value.Row();
    }
  }
  char key[17];
  std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(Fnv1a(layout)));
  return key;
}

// ---- Bench fill: Redis. -----------------------------------------------
// For the bench only: the commands ClaimPlayer and AddRun's scripts run for
// a new player's first run (redis_keys.h has the layout), sent many at a
// time over one connection while redis-server syncs nothing. FilledBoard
// compares the result with the store's own on kCheckRuns runs.

class RedisPipe {
 public:
  explicit RedisPipe(int port) : context_(redisConnectWithTimeout("127.0.0.1", port, timeval{10, 0})) {
    if (!context_ || context_->err)
      throw std::runtime_error("cannot reach the bench's redis-server: " + std::string(context_ ? context_->errstr : "?"));
  }
  // Queues a command, its reply read by the next Drain().
  void Append(const std::vector<std::string>& arguments) {
    Queue(arguments);
    ++pending_;
  }
  // Reads every reply still owed; throws at the first error.
  void Drain() {
    for (; pending_ > 0; --pending_) Reply();
  }
  // One command's reply: its strings (or number, as text), element by element.
  std::vector<std::string> Strings(const std::vector<std::string>& arguments) {
    Drain();
    Queue(arguments);
    const Owned reply = Reply();
    std::vector<std::string> out;
    const auto text = [](const redisReply* r) {
      return r->type == REDIS_REPLY_INTEGER ? std::to_string(r->integer) : std::string(r->str ? r->str : "", r->len);
    };
    if (reply->type == REDIS_REPLY_ARRAY) {
      for (size_t i = 0; i < reply->elements; ++i) out.push_back(text(reply->element[i]));
    } else {
      out.push_back(text(reply.get()));
    }
    return out;
  }

 private:
  struct Freer {
    void operator()(redisContext* c) const { redisFree(c); }
    void operator()(redisReply* r) const { freeReplyObject(r); }
  };
  using Owned = std::unique_ptr<redisReply, Freer>;
  void Queue(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const std::string& a : arguments) {
      argv.push_back(a.data());
      lengths.push_back(a.size());
    }
    if (redisAppendCommandArgv(context_.get(), int(argv.size()), argv.data(), lengths.data()) != REDIS_OK)
      throw std::runtime_error("cannot queue a command for redis-server");
  }
  Owned Reply() {
    void* raw = nullptr;
    if (redisGetReply(context_.get(), &raw) != REDIS_OK || !raw)
      throw std::runtime_error("redis-server did not answer: " + std::string(context_->errstr));
    Owned reply(static_cast<redisReply*>(raw));
    if (reply->type == REDIS_REPLY_ERROR) throw std::runtime_error("redis-server: " + std::string(reply->str, reply->len));
    return reply;
  }
  std::unique_ptr<redisContext, Freer> context_;
  long pending_ = 0;
};

// Runs [first, end) of the fill; seq is a run's order of arrival, from 1.
void FillRedis(RedisPipe& pipe, const std::vector<int64_t>& scores, int first, int end) {
  constexpr int kRunsPerBatch = 5'000;
  constexpr uint64_t kShift = uint64_t(1) << 32;
  const board::BoardKeys keys(board::kAllTimeBoard);
  for (int n = first; n < end; ++n) {
    const BenchRun made = MakeRun(n, scores[size_t(n)]);
    const board::RunRecord& r = made.run;
    const uint64_t seq = uint64_t(n) + 1;
    const std::string combined = std::to_string(uint64_t(r.score) * kShift + (kShift - 1 - seq));
    pipe.Append({"HSETNX", board::PlayerKey(r.player), "key", made.keyHash});
    pipe.Append({"HSET", board::RunKey(r.id), "player", r.player, "name", r.name, "board", r.board, "score",
                 std::to_string(r.score), "at", std::to_string(r.at), "replay", r.replay});
    pipe.Append({"INCR", keys.seq});
    pipe.Append({"ZADD", keys.RunsOf(r.player), combined, r.id});
    pipe.Append({"HSET", keys.name, r.player, r.name});
    pipe.Append({"ZADD", keys.lines, combined, r.player});
    pipe.Append({"HSET", keys.run, r.player, r.id});
    if ((n + 1) % kRunsPerBatch == 0) pipe.Drain();
  }
  pipe.Drain();
}

// Every key the server holds and all it holds under it, in order.
std::vector<std::string> RedisContents(RedisPipe& pipe) {
  std::vector<std::string> keys = pipe.Strings({"KEYS", "*"});
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> contents;
  for (const std::string& key : keys) {
    const std::string type = pipe.Strings({"TYPE", key}).at(0);
    std::vector<std::string> held;
    if (type == "string") held = pipe.Strings({"GET", key});
    else if (type == "hash") held = pipe.Strings({"HGETALL", key});
    else if (type == "zset") held = pipe.Strings({"ZRANGE", key, "0", "-1", "WITHSCORES"});
    else throw std::runtime_error("the store keeps a " + type + " at " + key + ", which the bench's fill never writes");
    contents.push_back(key + " " + type);
    contents.insert(contents.end(), held.begin(), held.end());
  }
  return contents;
}

void RequireSame(const std::vector<std::string>& stored, const std::vector<std::string>& filled, const char* store) {
  if (stored == filled) return;
  size_t at = 0;
  while (at < stored.size() && at < filled.size() && stored[at] == filled[at]) ++at;
  throw std::runtime_error(std::string("the bench's fill of the ") + store + " store differs from AddRun's at \"" +
                           (at < stored.size() ? stored[at] : "(end)") + "\" / \"" +
                           (at < filled.size() ? filled[at] : "(end)") + "\"");
}

// ---- The filled board --------------------------------------------------

// The all-time board holding kStoredRuns runs of kStoredRuns players in one
// store, and a board server over it on 127.0.0.1 once asked for.
class FilledBoard {
 public:
  static FilledBoard& Of(StoreKind kind) {
    static std::map<StoreKind, std::unique_ptr<FilledBoard>> boards;
    std::unique_ptr<FilledBoard>& board = boards[kind];
    if (!board) board = std::make_unique<FilledBoard>(kind);
    return *board;
  }

  explicit FilledBoard(StoreKind kind) : scores_(BenchScores()) {
    const auto start = std::chrono::steady_clock::now();
    if (kind == StoreKind::Sqlite)
      store_ = board::OpenBoardStore(FilledSqliteFile());
    else
      store_ = FilledRedis();
    RequireRanks();
    std::printf("%s board of %d runs ready (%.1f s)\n", kind == StoreKind::Sqlite ? "SQLite" : "Redis", kStoredRuns,
                Seconds(start));
  }

  ~FilledBoard() {
    if (server_) {
      server_->Stop();
      serving_.join();
    }
  }
  FilledBoard(const FilledBoard&) = delete;
  FilledBoard& operator=(const FilledBoard&) = delete;

  board::BoardStore& store() { return *store_; }

  // The port of a real board server over the store, started at the first call.
  int port() {
    if (server_) return port_;
    referees_ = std::make_unique<board::RefereePool>(SNIPNET_CONTENT_DIR, 1, 1, std::chrono::seconds(10));
    server_ = std::make_unique<board::BoardServer>(*store_, *referees_, board::DoorBounds{});
    port_ = server_->Bind("127.0.0.1", 0);
    serving_ = std::thread([this] {
      if (!server_->Serve()) std::fprintf(stderr, "the bench's board server stopped serving\n");
    });
    httplib::Client client("127.0.0.1", port_);
    for (int tries = 0; !client.Get("/v1/health"); ++tries) {
      if (tries > 500) throw std::runtime_error("the bench's board server never answered");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return port_;
  }

 private:
  // The filled file kept under the build folder, filled now if there is none for this schema.
  std::string FilledSqliteFile() {
    const std::string fresh = folder_.File("fresh.sqlite3");
    board::OpenBoardStore(fresh).reset();
    const std::filesystem::path cacheDir(SNIPNET_BENCH_CACHE_DIR);
    const std::string kept =
        (cacheDir / ("board-" + std::to_string(kStoredRuns) + "-" + SqliteFillKey(fresh) + ".sqlite3")).string();
    // Also when the file is kept: AddRun may have changed with the tables as they were.
    const std::string added = folder_.File("added.sqlite3"), filled = folder_.File("filled.sqlite3");
    AddThroughStore(*board::OpenBoardStore(added), scores_, kCheckRuns);
    board::OpenBoardStore(filled).reset();
    FillSqlite(filled, scores_, kCheckRuns);
    RequireSame(SqliteContents(added), SqliteContents(filled), "SQLite");
    if (std::filesystem::exists(kept)) return kept;

    // Boards of other schemas, and a fill cut short, are of no more use.
    std::filesystem::create_directories(cacheDir);
    std::vector<std::filesystem::path> stale;
    for (const auto& old : std::filesystem::directory_iterator(cacheDir))
      if (old.path().filename().string().starts_with("board-")) stale.push_back(old.path());
    for (const std::filesystem::path& old : stale) std::filesystem::remove(old);
    const std::string filling = kept + ".filling";
    board::OpenBoardStore(filling).reset();
    std::printf("filling %s\n", kept.c_str());
    FillSqlite(filling, scores_, kStoredRuns);
    std::filesystem::rename(filling, kept);
    return kept;
  }

  std::unique_ptr<board::BoardStore> FilledRedis() {
    const auto where = [](const testing::RedisServer& server) {
      return "redis://127.0.0.1:" + std::to_string(server.port());
    };
    {
      testing::RedisServer added(folder_.File("redis-added"));
      added.Start();
      AddThroughStore(*board::OpenBoardStore(where(added)), scores_, kCheckRuns);
      redis_ = std::make_unique<testing::RedisServer>(folder_.File("redis"), std::vector<std::string>{"--appendfsync", "no"});
      redis_->Start();
      RedisPipe pipe(redis_->port());
      FillRedis(pipe, scores_, 0, kCheckRuns);
      RedisPipe stored(added.port());
      RequireSame(RedisContents(stored), RedisContents(pipe), "Redis");
      FillRedis(pipe, scores_, kCheckRuns, kStoredRuns);
      // The board's own setting from here on, which the store requires.
      pipe.Strings({"CONFIG", "SET", "appendfsync", "always"});
    }
    return board::OpenBoardStore(where(*redis_));
  }

  // The store ranks the bench's players as their scores and arrival say.
  void RequireRanks() {
    std::vector<int> order(kStoredRuns);
    for (int n = 0; n < kStoredRuns; ++n) order[size_t(n)] = n;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return scores_[size_t(a)] > scores_[size_t(b)]; });
    const std::vector<board::BoardEntry> top = store_->Top(board::kAllTimeBoard, kTopLines);
    for (int i = 0; i < kTopLines; ++i)
      if (top.at(size_t(i)).player != BenchPlayer(order[size_t(i)]))
        throw std::runtime_error("the filled board's line " + std::to_string(i + 1) + " is not the bench's");
    std::mt19937 rng(5);
    for (int i = 0; i < 200; ++i) {
      const int rank = std::uniform_int_distribution<int>(1, kStoredRuns)(rng);
      const std::optional<board::BoardEntry> line = store_->LineOf(board::kAllTimeBoard, BenchPlayer(order[size_t(rank - 1)]));
      if (!line || line->rank != rank)
        throw std::runtime_error("the filled board does not rank " + BenchPlayer(order[size_t(rank - 1)]) + " " +
                                 std::to_string(rank));
    }
  }

  const std::vector<int64_t> scores_;
  TempFolder folder_;
  std::unique_ptr<testing::RedisServer> redis_;
  std::unique_ptr<board::BoardStore> store_;
  std::unique_ptr<board::RefereePool> referees_;
  std::unique_ptr<board::BoardServer> server_;
  std::thread serving_;
  int port_ = 0;
};

// Reads of the all-time board by one client; throws on an answer that is not
// the board's.
class BoardReader {
 public:
  virtual ~BoardReader() = default;
  virtual void Read(ReadKind kind, const std::string& player) = 0;
};

void ExpectLines(bool ok, ReadKind kind, const std::string& player) {
  if (!ok)
    throw std::runtime_error(std::string(kind == ReadKind::Top ? "the top lines" : "the lines around ") +
                             (kind == ReadKind::Top ? "" : player) + " were not the board's");
}

class StoreReader : public BoardReader {
 public:
  explicit StoreReader(board::BoardStore& store) : store_(store) {}
  void Read(ReadKind kind, const std::string& player) override {
    if (kind != ReadKind::Around) {
      const std::vector<board::BoardEntry> top = store_.Top(board::kAllTimeBoard, kTopLines);
      ExpectLines(top.size() == size_t(kTopLines) && top.front().rank == 1, ReadKind::Top, player);
    }
    if (kind != ReadKind::Top) {
      const std::vector<board::BoardEntry> around = store_.Around(board::kAllTimeBoard, player, kAroundRadius);
      ExpectLines(std::any_of(around.begin(), around.end(), [&](const board::BoardEntry& e) { return e.player == player; }),
                  ReadKind::Around, player);
    }
  }

 private:
  board::BoardStore& store_;
};

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The board page's request, over one keep-alive connection.
class HttpReader : public BoardReader {
 public:
  explicit HttpReader(int port) : client_("127.0.0.1", port) {
    client_.set_keep_alive(true);
    client_.set_read_timeout(std::chrono::seconds(30));
  }
  void Read(ReadKind kind, const std::string& player) override {
    const std::string path = kind == ReadKind::Top      ? "/v1/boards/all?top=50"
                             : kind == ReadKind::Around ? "/v1/boards/all?top=0&around=" + player
                                                    : "/v1/boards/all?top=50&around=" + player;
    const httplib::Result answer = client_.Get(path);
    if (!answer) throw std::runtime_error("GET " + path + ": " + httplib::to_string(answer.error()));
    if (answer->status != 200) throw std::runtime_error("GET " + path + ": " + std::to_string(answer->status) + " " + answer->body);
    // A light look: the whole answer is read, parsing it is the page's work.
    const size_t lines = Count(answer->body, "\"rank\":");
    const bool hasPlayer = answer->body.find("\"" + player + "\"") != std::string::npos;
    if (kind == ReadKind::Top) ExpectLines(lines == size_t(kTopLines), kind, player);
    if (kind == ReadKind::Around) ExpectLines(lines >= 1 && lines <= size_t(2 * kAroundRadius + 1) && hasPlayer, kind, player);
    if (kind == ReadKind::Page) ExpectLines(lines >= size_t(kTopLines) && hasPlayer, kind, player);
  }

 private:
  httplib::Client client_;
};

struct ReadFigures {
  std::vector<double> seconds;  // each read's, sorted
  double wall = 0;
};

double Quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))];
}

// `clients` threads, each with a reader of its own, read as fast as they are
// answered for kReadFor after a warm-up, each time about a random player.
ReadFigures ReadTogether(int clients, ReadKind kind, const std::function<std::unique_ptr<BoardReader>()>& makeReader) {
  std::vector<std::vector<double>> seconds(static_cast<size_t>(clients));
  std::vector<std::string> errors(static_cast<size_t>(clients));
  std::latch ready(clients + 1);
  std::latch go(1);
  std::chrono::steady_clock::time_point end;
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c)
    threads.emplace_back([&, c] {
      bool counted = false;
      try {
        const std::unique_ptr<BoardReader> reader = makeReader();
        std::mt19937 rng(uint32_t(c) + 1);
        std::uniform_int_distribution<int> anyone(0, kStoredRuns - 1);
        const auto warm = std::chrono::steady_clock::now() + kWarmUp;
        while (std::chrono::steady_clock::now() < warm) reader->Read(kind, BenchPlayer(anyone(rng)));
        counted = true;
        ready.count_down();
        go.wait();
        for (;;) {
          const std::string player = BenchPlayer(anyone(rng));
          const auto start = std::chrono::steady_clock::now();
          if (start >= end) break;
          reader->Read(kind, player);
          seconds[size_t(c)].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
      } catch (const std::exception& e) {
        errors[size_t(c)] = e.what();
        if (!counted) ready.count_down();
      }
    });
  ready.arrive_and_wait();
  const auto start = std::chrono::steady_clock::now();
  end = start + kReadFor;
  go.count_down();
  for (std::thread& t : threads) t.join();
  ReadFigures figures;
  figures.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (size_t c = 0; c < size_t(clients); ++c) {
    if (!errors[c].empty()) throw std::runtime_error("a reader failed: " + errors[c]);
    figures.seconds.insert(figures.seconds.end(), seconds[c].begin(), seconds[c].end());
  }
  std::sort(figures.seconds.begin(), figures.seconds.end());
  return figures;
}

void BM_BoardRead(benchmark::State& state) {
  const auto kind = StoreKind(state.range(0));
  const bool http = state.range(1) != 0;
  const auto read = ReadKind(state.range(2));
  const int clients = int(state.range(3));
  FilledBoard& board = FilledBoard::Of(kind);
  const int port = http ? board.port() : 0;
  const auto makeReader = [&]() -> std::unique_ptr<BoardReader> {
    if (http) return std::make_unique<HttpReader>(port);
    return std::make_unique<StoreReader>(board.store());
  };
  ReadFigures figures;
  for (auto _ : state) {
    figures = ReadTogether(clients, read, makeReader);
    state.SetIterationTime(figures.wall);
  }
  state.counters["reads"] = double(figures.seconds.size());
  state.counters["reads_per_s"] = double(figures.seconds.size()) / figures.wall;
  state.counters["p50_ms"] = Quantile(figures.seconds, 0.50) * 1e3;
  state.counters["p99_ms"] = Quantile(figures.seconds, 0.99) * 1e3;
  state.counters["max_ms"] = figures.seconds.empty() ? 0 : figures.seconds.back() * 1e3;
}

void BoardReads(benchmark::internal::Benchmark* b) {
  for (const long store : {0L, 1L})
    for (const long door : {0L, 1L})
      for (const long read : {0L, 1L, 2L})
        for (const long clients : {1L, 8L}) b->Args({store, door, read, clients});
}
BENCHMARK(BM_BoardRead)
    ->ArgNames({"store", "door", "read", "clients"})
    ->Apply(BoardReads)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snipnet::bench
