// The two stores behind BoardStore held to the same cases: SQLite in a file
// of the test's, Redis in a redis-server of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "store_kinds.h"

namespace snipnet::board {
namespace {

using Lines = std::vector<std::string>;

// Runs one list of cases against both BoardStore implementations, so that they answer alike. The
// fixture takes a Kind that opens a store over data of its own, and each test writes through
// AddRun, ClaimPlayer or CountInMinute and reads the effect back. Expected board lines are written
// as text in the order rank, player, score, name, run id. The cases share a few rules: one line
// per player and board, the higher score first, and the earlier arrival first among equals.
template <class Kind>
class BoardStoreTest : public ::testing::Test {
 protected:
  BoardStore& store() { return *store_; }
  // A new store object over the same data, the old one gone first.
  void Reopen() {
    // The old object must go before Open runs; assigning alone would open the new one while the
    // old still held the data.
    store_.reset();
    store_ = kind_.Open();
  }

  // Declared before store_ because store_'s initializer calls it. Members are destroyed in
  // reverse, so the store also closes before the kind that serves its data.
  Kind kind_;
  std::unique_ptr<BoardStore> store_ = kind_.Open();
};

struct KindName {
  template <class Kind>
  static std::string GetName(int) {
    // Whatever is not SqliteKind is called Redis, so a third kind needs a branch of its own here.
    return std::is_same_v<Kind, SqliteKind> ? "Sqlite" : "Redis";
  }
};

using Kinds = ::testing::Types<SqliteKind, RedisKind>;
TYPED_TEST_SUITE(BoardStoreTest, Kinds, KindName);

TYPED_TEST(BoardStoreTest, APlayerIsTiedToTheKeyItFirstClaimsWith) {
  // The this-> is required: the base class depends on the type parameter, so an unqualified name
  // would not be looked up in it.
  BoardStore& store = this->store();
  EXPECT_TRUE(store.ClaimPlayer("ann", "hash-a")) << "a new player";
  EXPECT_TRUE(store.ClaimPlayer("ann", "hash-a")) << "the same key again";
  EXPECT_FALSE(store.ClaimPlayer("ann", "hash-b")) << "another key";
  EXPECT_TRUE(store.ClaimPlayer("ann", "hash-a")) << "the refused claim changed nothing";
  EXPECT_TRUE(store.ClaimPlayer("bo", "hash-b")) << "another player, whatever the key";
  EXPECT_FALSE(store.ClaimPlayer("bo", "hash-a"));
}

TYPED_TEST(BoardStoreTest, LinesRankByScoreThenByArrival) {
  struct Sent {
    const char* player;
    int64_t score;
    int64_t rank;  // answered as it lands
  };
  // Each rank is the one at the moment of arrival, not the final one. Ann is answered 1 on an
  // empty board but ends sixth, once bo, di, ed, gus and hal stand above her.
  const Sent sent[] = {{"ann", 10, 1},
                       {"bo", 30, 1},
                       {"cy", 10, 3},
                       {"di", 20, 2},
                       {"ed", 30, 2},
                       {"fay", 0, 6},
                       // The highest score a board orders: the arrival order must stay exact beside it.
                       {"gus", kMaxBoardScore, 1},
                       {"hal", kMaxBoardScore, 2}};
  for (size_t i = 0; i < std::size(sent); ++i) {
    const std::string id = "r" + std::to_string(i);
    EXPECT_EQ(this->store().AddRun(MakeRun(id, sent[i].player, sent[i].score)), sent[i].rank) << sent[i].player;
  }
  // 2097151 is kMaxBoardScore written out, so these lines have to change along with that constant.
  const Lines board = {"1 gus 2097151 Name r6", "2 hal 2097151 Name r7", "3 bo 30 Name r1", "4 ed 30 Name r4",
                       "5 di 20 Name r3",       "6 ann 10 Name r0",      "7 cy 10 Name r2", "8 fay 0 Name r5"};
  EXPECT_EQ(Described(this->store().Top("all", 10)), board);
  for (const std::string& line : board) {
    // Cuts the player out of the line: in "1 gus 2097151 ..." the next space is at 5, so 3
    // characters are taken from position 2. This holds only for ranks of one digit, which eight
    // lines keep to.
    const std::string player = line.substr(2, line.find(' ', 2) - 2);
    EXPECT_EQ(Described(this->store().LineOf("all", player)), line);
  }
}

TYPED_TEST(BoardStoreTest, AHigherRunTakesTheLineAnyRunTakesItsName) {
  BoardStore& store = this->store();
  store.AddRun(MakeRun("a1", "ann", 20, "Ann"));
  store.AddRun(MakeRun("b1", "bo", 25, "Bo"));
  // The answer is the rank of the player's line, not of the run just sent: ann's 20 stays second
  // behind bo's 25 although this run scored 10.
  EXPECT_EQ(store.AddRun(MakeRun("a2", "ann", 10, "Annie")), 2) << "lower";
  EXPECT_EQ(Described(store.LineOf("all", "ann")), "2 ann 20 Annie a1");
  EXPECT_EQ(store.AddRun(MakeRun("a3", "ann", 20, "Anna")), 2) << "equal: the earlier run keeps the line";
  EXPECT_EQ(Described(store.LineOf("all", "ann")), "2 ann 20 Anna a1");
  store.AddRun(MakeRun("b2", "bo", 30, "Bob"));
  EXPECT_EQ(store.AddRun(MakeRun("a4", "ann", 30, "Ann")), 2) << "as high as bo's line, which came first";
  // A higher run brings its own arrival with it. Ann's line was older than bo's, but at 30 each b2
  // came before a4, so bo leads.
  EXPECT_EQ(Described(store.Top("all", 5)), (Lines{"1 bo 30 Bob b2", "2 ann 30 Ann a4"}));
}

TYPED_TEST(BoardStoreTest, ARunSentAgainIsStoredOnceAndAnswersTheSameRank) {
  BoardStore& store = this->store();
  store.AddRun(MakeRun("b1", "bo", 50, "Bo"));
  EXPECT_EQ(store.AddRun(MakeRun("a1", "ann", 40, "Ann")), 2);
  store.AddRun(MakeRun("c1", "cy", 40, "Cy"));
  EXPECT_EQ(store.AddRun(MakeRun("a1", "ann", 40, "Ann")), 2) << "sent again: still ahead of cy's equal, later run";
  // Whatever comes with it the second time, the run first stored stands.
  RunRecord changed = MakeRun("a1", "ann", 45, "Other", "daily/2027-01-03");
  changed.replay = "other bytes";
  // The 2 comes from the board of the run first stored. Had the changed record been used, its
  // empty daily board would have answered 1.
  EXPECT_EQ(store.AddRun(changed), 2);
  EXPECT_EQ(Described(store.Top("all", 5)), (Lines{"1 bo 50 Bo b1", "2 ann 40 Ann a1", "3 cy 40 Cy c1"}));
  EXPECT_TRUE(store.Top("daily/2027-01-03", 5).empty());
  const std::optional<RunSummary> run = store.FindRun("a1");
  ASSERT_TRUE(run);
  EXPECT_EQ(run->player, "ann");
  EXPECT_EQ(run->board, "all");
  EXPECT_EQ(run->score, 40);
  EXPECT_EQ(store.ReplayOf("a1"), "replay of a1");
}

TYPED_TEST(BoardStoreTest, ReadsAtTheEdgesOfABoard) {
  BoardStore& store = this->store();
  EXPECT_TRUE(store.Top("all", 5).empty()) << "an empty board";
  EXPECT_TRUE(store.Around("all", "p1", 2).empty());
  EXPECT_FALSE(store.LineOf("all", "p1"));
  // Gives p1 to p5 the scores 50, 40, 30, 20 and 10, so each player's number is also the rank, and
  // the cases below can compare ranks alone.
  for (int i = 1; i <= 5; ++i) store.AddRun(MakeRun("r" + std::to_string(i), "p" + std::to_string(i), 60 - 10 * i));

  const auto ranks = [](const std::vector<BoardEntry>& lines) {
    std::vector<int64_t> found;
    for (const BoardEntry& line : lines) found.push_back(line.rank);
    return found;
  };
  struct TopCase {
    int count;
    std::vector<int64_t> ranks;
  };
  // A count of zero or less gives no lines, and one beyond the board's size gives the lines there
  // are.
  for (const TopCase& c : {TopCase{0, {}}, TopCase{-1, {}}, TopCase{3, {1, 2, 3}}, TopCase{100, {1, 2, 3, 4, 5}}}) {
    EXPECT_EQ(ranks(store.Top("all", c.count)), c.ranks) << "top " << c.count;
  }
  struct AroundCase {
    const char* player;
    int radius;
    std::vector<int64_t> ranks;
  };
  // The window is cut off at the ends of the board and not shifted: radius 2 around p1 gives ranks
  // 1 to 3, not five lines. A negative radius counts as 0, and a player without a line gets
  // nothing.
  const AroundCase around[] = {
      {"p1", 2, {1, 2, 3}}, {"p5", 2, {3, 4, 5}}, {"p3", 100, {1, 2, 3, 4, 5}}, {"p3", 1, {2, 3, 4}}, {"p3", 0, {3}},
      {"p3", -4, {3}},      {"nobody", 2, {}},
  };
  for (const AroundCase& c : around) {
    EXPECT_EQ(ranks(store.Around("all", c.player, c.radius)), c.ranks) << c.player << " radius " << c.radius;
  }
  EXPECT_EQ(Described(store.Around("all", "p4", 1)), (Lines{"3 p3 30 Name r3", "4 p4 20 Name r4", "5 p5 10 Name r5"}));
  EXPECT_FALSE(store.LineOf("all", "nobody"));
  EXPECT_TRUE(store.Around("daily/2027-01-03", "p3", 2).empty()) << "a board the player has no line on";
  EXPECT_TRUE(store.Top("daily/2027-01-03", 5).empty());
}

TYPED_TEST(BoardStoreTest, BoardsKeepTheirOwnLines) {
  BoardStore& store = this->store();
  store.AddRun(MakeRun("a1", "ann", 10, "Ann", "all"));
  // A lower score than ann's 10, yet it makes a line of its own, because best scores and ranks are
  // kept per board.
  store.AddRun(MakeRun("a2", "ann", 5, "Ann", "daily/2027-01-03"));
  store.AddRun(MakeRun("b1", "bo", 7, "Bo", "daily/2027-01-03"));
  EXPECT_EQ(Described(store.Top("all", 5)), (Lines{"1 ann 10 Ann a1"}));
  EXPECT_EQ(Described(store.Top("daily/2027-01-03", 5)), (Lines{"1 bo 7 Bo b1", "2 ann 5 Ann a2"}));
}

TYPED_TEST(BoardStoreTest, RemovingARunFallsBackToThePlayersNextBestRunThere) {
  BoardStore& store = this->store();
  store.AddRun(MakeRun("a1", "ann", 30, "Ann"));
  store.AddRun(MakeRun("a2", "ann", 20, "Annie"));
  // Arrives between ann's two runs of 20. If the fallback chose a3 instead of a2, or gave a2 a new
  // arrival, cy would come out first.
  store.AddRun(MakeRun("c1", "cy", 20, "Cy"));
  store.AddRun(MakeRun("a3", "ann", 20, "Anna"));
  // Ann's highest score, but on another board; the fallback on "all" must pass it over.
  store.AddRun(MakeRun("d1", "ann", 50, "Ann", "daily/2027-01-03"));
  EXPECT_EQ(Described(store.Top("all", 5)), (Lines{"1 ann 30 Anna a1", "2 cy 20 Cy c1"}));

  EXPECT_FALSE(store.RemoveRun("nothing"));
  ASSERT_TRUE(store.RemoveRun("a1"));
  EXPECT_EQ(Described(store.Top("all", 5)), (Lines{"1 ann 20 Anna a2", "2 cy 20 Cy c1"}))
      << "the earlier of two equal runs, with its own arrival; the line keeps its name";
  EXPECT_FALSE(store.FindRun("a1"));
  EXPECT_FALSE(store.ReplayOf("a1"));
  EXPECT_FALSE(store.RemoveRun("a1")) << "removed already";

  ASSERT_TRUE(store.RemoveRun("a3"));
  EXPECT_EQ(Described(store.Top("all", 5)), (Lines{"1 ann 20 Anna a2", "2 cy 20 Cy c1"})) << "not the line's run";
  // With a1 and a3 already gone this was ann's last run on "all", so her line must vanish while d1
  // keeps the daily one.
  ASSERT_TRUE(store.RemoveRun("a2"));
  EXPECT_EQ(Described(store.Top("all", 5)), (Lines{"1 cy 20 Cy c1"})) << "no run left there: no line";
  EXPECT_TRUE(store.Around("all", "ann", 3).empty());
  EXPECT_EQ(Described(store.LineOf("daily/2027-01-03", "ann")), "1 ann 50 Ann d1") << "another board's line stays";

  EXPECT_EQ(store.AddRun(MakeRun("a1", "ann", 30, "Ann again")), 1) << "a removed run sent again is new";
  EXPECT_EQ(Described(store.LineOf("all", "ann")), "1 ann 30 Ann again a1");
}

TYPED_TEST(BoardStoreTest, AReplayComesBackByteForByte) {
  // The explicit length keeps the NUL bytes inside the literal and takes in its terminator as a
  // fifteenth byte; without it the string would end up empty.
  std::string bytes("\0\x01\xff\xfe\r\n\0 a game", 15);
  // Adds 49152 bytes. As 7 is odd, i * 7 % 256 passes through all 256 byte values before it
  // repeats, so no value goes untried.
  for (int i = 0; i < 48 * 1024; ++i) bytes += static_cast<char>(i * 7 % 256);
  RunRecord run = MakeRun("binary", "ann", 12);
  run.replay = bytes;
  RunRecord empty = MakeRun("empty", "bo", 3);
  empty.replay.clear();
  this->store().AddRun(run);
  this->store().AddRun(empty);
  EXPECT_EQ(this->store().ReplayOf("binary"), bytes);
  // An empty replay that was stored differs from an unknown run: the first is an empty string, the
  // second no value at all.
  EXPECT_EQ(this->store().ReplayOf("empty"), std::string());
  EXPECT_EQ(this->store().ReplayOf("unknown"), std::nullopt);
}

TYPED_TEST(BoardStoreTest, AScoreNoBoardCanOrderIsRefused) {
  // These are the nearest values outside the accepted range; 0 and kMaxBoardScore themselves are
  // taken in the ranking test above.
  for (const int64_t score : {int64_t{-1}, kMaxBoardScore + 1}) {
    EXPECT_THROW(this->store().AddRun(MakeRun("r", "ann", score)), std::invalid_argument) << score;
  }
  EXPECT_FALSE(this->store().FindRun("r"));
}

TYPED_TEST(BoardStoreTest, RequestsCountPerSenderAndMinute) {
  struct Request {
    const char* who;
    int64_t minute;
    int64_t count;
  };
  // The order of the entries matters, as each count includes the request being made. The fifth
  // goes back to minute 100 after 101 has begun and must get 3, so a counter has to outlive its
  // own minute.
  const Request requests[] = {
      {"player:ann", 100, 1},       {"player:ann", 100, 2}, {"address:10.0.0.1", 100, 1},
      {"player:ann", 101, 1},       {"player:ann", 100, 3},  // one that crossed into the next minute as it came
      {"address:10.0.0.1", 101, 1}, {"player:ann", 101, 2},
  };
  for (const Request& r : requests) {
    EXPECT_EQ(this->store().CountInMinute(r.who, r.minute), r.count) << r.who << " in " << r.minute;
  }
}

TYPED_TEST(BoardStoreTest, RunsFromManyThreadsLeaveABoardThatAgreesWithTheirScores) {
  constexpr int kThreads = 4, kRunsEach = 25, kPlayers = 9;
  std::mutex failuresLock;
  std::vector<std::string> failures;
  std::vector<std::thread> senders;
  // Player and score are computed from the thread and run numbers, so the expected board can be
  // worked out again afterwards without sharing anything. Thread 1, run 2 gives player (5 + 2) % 9
  // = 7 and score (31 + 34) % 40 = 25.
  const auto playerOf = [](int thread, int run) { return "p" + std::to_string((thread * 5 + run) % kPlayers); };
  const auto scoreOf = [](int thread, int run) { return int64_t((thread * 31 + run * 17) % 40); };
  for (int t = 0; t < kThreads; ++t) {
    senders.emplace_back([&, t] {
      for (int r = 0; r < kRunsEach; ++r) {
        // An exception that left a thread's function would end the whole program, so failures are
        // collected under the lock and reported after the join.
        try {
          const int64_t rank = this->store().AddRun(
              MakeRun("t" + std::to_string(t) + "-" + std::to_string(r), playerOf(t, r), scoreOf(t, r)));
          // A player has one line per board, so with nine players no rank can lie outside 1 to 9,
          // however the threads interleave.
          if (rank < 1 || rank > kPlayers) throw std::runtime_error("answered rank " + std::to_string(rank));
          this->store().Top("all", 3);
        } catch (const std::exception& e) {
          const std::lock_guard lock(failuresLock);
          failures.push_back(e.what());
        }
      }
    });
  }
  // All threads must have ended before failures is read without its lock and before the board is
  // compared.
  for (std::thread& sender : senders) sender.join();
  ASSERT_EQ(failures, std::vector<std::string>());

  std::map<std::string, int64_t> best;
  for (int t = 0; t < kThreads; ++t) {
    // A missing entry starts at 0, which is sound as a lower bound because scoreOf never gives a
    // negative score.
    for (int r = 0; r < kRunsEach; ++r) best[playerOf(t, r)] = std::max(best[playerOf(t, r)], scoreOf(t, r));
  }
  const std::vector<BoardEntry> board = this->store().Top("all", 100);
  ASSERT_EQ(board.size(), best.size());
  for (size_t i = 0; i < board.size(); ++i) {
    const BoardEntry& line = board[i];
    EXPECT_EQ(line.rank, int64_t(i) + 1);
    EXPECT_EQ(line.score, best[line.player]) << line.player;
    // Equal neighbours are allowed: which of two equal runs arrived first depends on the threads
    // and can't be predicted.
    if (i > 0) {
      EXPECT_LE(line.score, board[i - 1].score) << "ordered by score";
    }
    // The run named in a line must carry that line's player and score; a line put together from
    // two concurrent runs would fail here.
    const std::optional<RunSummary> run = this->store().FindRun(line.run);
    ASSERT_TRUE(run) << line.run;
    EXPECT_EQ(run->player, line.player);
    EXPECT_EQ(run->score, line.score);
    EXPECT_EQ(Described(this->store().LineOf("all", line.player)), Described(line));
  }
}

TYPED_TEST(BoardStoreTest, AStoreOpenedAgainHasEverything) {
  BoardStore& before = this->store();
  before.ClaimPlayer("ann", "hash-a");
  before.AddRun(MakeRun("a1", "ann", 30, "Ann"));
  before.AddRun(MakeRun("a2", "ann", 40, "Ann"));
  before.AddRun(MakeRun("b1", "bo", 30, "Bo", "daily/2027-01-03"));
  before.AddRun(MakeRun("c1", "cy", 40, "Cy"));
  before.RemoveRun("a2");
  this->Reopen();
  // A new reference is needed, because Reopen destroyed the object that before refers to.
  BoardStore& after = this->store();
  EXPECT_FALSE(after.ClaimPlayer("ann", "hash-b"));
  EXPECT_TRUE(after.ClaimPlayer("ann", "hash-a"));
  EXPECT_EQ(Described(after.Top("all", 5)), (Lines{"1 cy 40 Cy c1", "2 ann 30 Ann a1"}));
  EXPECT_EQ(Described(after.Top("daily/2027-01-03", 5)), (Lines{"1 bo 30 Bo b1"}));
  EXPECT_EQ(after.ReplayOf("a1"), "replay of a1");
  EXPECT_FALSE(after.FindRun("a2"));
  // Arrival goes on from where it was: a later equal run ranks after the earlier ones.
  EXPECT_EQ(after.AddRun(MakeRun("d1", "di", 40, "Di")), 2);
  // Di's 40 has pushed ann's 30 to third place, so this later 30 lands fourth.
  EXPECT_EQ(after.AddRun(MakeRun("e1", "ed", 30, "Ed")), 4);
}

}  // namespace
}  // namespace snipnet::board
