// Many senders at once, more than one board process, and faults: whatever a
// board answered is on it afterwards, in the order a sort of the stored
// scores gives.
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "board_fixture.h"

namespace snipnet::testing {
namespace {

// What the senders were told: run id -> (player, score).
struct Answered {
  std::mutex mutex;
  std::map<std::string, std::pair<std::string, int64_t>> runs;
  std::map<int, int> statuses;  // the last answer to each run
  std::atomic<int> triedAgain{0};

  void Note(const Answer& a, const std::string& player) {
    const std::lock_guard lock(mutex);
    ++statuses[a.status];
    if (a.status == 200) runs[a.body["id"]] = {player, a.body["score"].get<int64_t>()};
  }
};

// A run sent as the game's queue sends it: again, after a pause, while there is
// no answer or a 503. Bounded, so that a board that never comes back fails the test.
Answer SendUntilAnswered(const std::atomic<int>& port, const std::string& body, Answered& answered) {
  constexpr int kTries = 3000;
  Answer a;
  for (int i = 0; i < kTries; ++i) {
    httplib::Client client("127.0.0.1", port.load());
    client.set_read_timeout(120);
    a = PostRun(client, body);
    if (a.status != 0 && a.status != 503) break;
    ++answered.triedAgain;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return a;
}

// Every answered run can be fetched, and the board is each player's best, sorted.
void ExpectOnTheBoard(httplib::Client& client, const Answered& answered, size_t players) {
  std::map<std::string, int64_t> best;
  for (const auto& [id, run] : answered.runs) {
    const httplib::Result r = client.Get("/v1/runs/" + id);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << "run " << id << " was answered and lost";
    auto [it, fresh] = best.emplace(run.first, run.second);
    if (!fresh) it->second = std::max(it->second, run.second);
  }
  const Answer board = GetJson(client, "/v1/boards/all?top=" + std::to_string(players));
  ASSERT_EQ(board.status, 200);
  const Json& entries = board.body["entries"];
  ASSERT_EQ(entries.size(), best.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i]["rank"], int64_t(i + 1));
    EXPECT_EQ(entries[i]["score"], best.at(entries[i]["player"])) << "a player's line is their best run";
    if (i > 0) {
      EXPECT_LE(entries[i]["score"], entries[i - 1]["score"]);
    }
  }
}

// `senders` threads each send `runs` runs of their own players to the board
// at `port` (read again before every run, so that a board started again is found).
void SendRuns(const std::atomic<int>& port, int senders, int runs, int players, Answered& answered,
              const std::function<void(int)>& afterEach = {}) {
  std::atomic<int> sent{0};
  std::vector<std::thread> threads;
  for (int s = 0; s < senders; ++s)
    threads.emplace_back([&, s] {
      for (int i = 0; i < runs; ++i) {
        const int n = s * runs + i;
        const BoardPlayer p = PlayerNumber(n % players);
        answered.Note(SendUntilAnswered(port, RunBody(OnSeed(uint32_t(1000 + n)), p, "Load"), answered), p.id);
        if (afterEach) afterEach(++sent);
      }
    });
  for (std::thread& t : threads) t.join();
}

const std::vector<std::string> kOpenDoors = {"--player-runs", "100000", "--address-runs", "1000000"};

TEST_P(BoardTest, SendersAndReadersAtOnceLoseNothing) {
  BoardProcess& board = StartBoard(kOpenDoors);
  const std::atomic<int> port{board.port()};
  Answered answered;
  std::atomic<bool> sending{true};
  std::atomic<int> reads{0};
  std::thread reader([&] {
    httplib::Client client = board.Client();
    while (sending) {
      const Answer a = GetJson(client, "/v1/boards/all?top=50&around=" + PlayerNumber(7).id);
      EXPECT_EQ(a.status, 200);
      ++reads;
    }
  });
  constexpr int kPlayers = 100;
  SendRuns(port, 6, 400, kPlayers, answered);
  sending = false;
  reader.join();
  EXPECT_EQ(answered.statuses[200], 2400) << "every run is taken";
  EXPECT_GT(reads.load(), 0);
  httplib::Client client = board.Client();
  ExpectOnTheBoard(client, answered, kPlayers);
}

TEST_P(BoardTest, KilledAndStartedAgainItHasEveryRunItAnswered) {
  BoardProcess& board = StartBoard(kOpenDoors);
  std::atomic<int> port{board.port()};
  Answered answered;
  std::mutex restarting;
  SendRuns(port, 4, 60, 40, answered, [&](int sent) {
    if (sent != 80 && sent != 160) return;
    const std::lock_guard lock(restarting);
    if (GetParam() == StoreKind::Redis && sent == 160) {
      // The store goes away under a running board: it answers 503 meanwhile and comes back by itself.
      redis_->Stop();
      httplib::Client client = board.Client();
      const Answer meanwhile = PostRun(client, RunBody(OnSeed(9000), PlayerNumber(1), "Load"));
      EXPECT_EQ(meanwhile.status, 503) << meanwhile.body.dump();
      EXPECT_EQ(meanwhile.retryAfter, "5");
      redis_->Start();
      return;
    }
    board.Kill();
    board.Start();
    port = board.port();
  });
  EXPECT_EQ(answered.statuses[200], 240) << "every run was taken in the end";
  EXPECT_GT(answered.triedAgain.load(), 0) << "the faults came while runs were being sent";
  httplib::Client client = board.Client();
  ExpectOnTheBoard(client, answered, 40);
}

class TwoBoardsTest : public BoardTest {};

TEST_P(TwoBoardsTest, TwoBoardsOverOneStoreShowOneBoard) {
  BoardProcess& one = StartBoard(kOpenDoors);
  BoardProcess& two = StartBoard(kOpenDoors);
  Answered answered;
  for (int i = 0; i < 30; ++i) {
    httplib::Client client = (i % 2 ? two : one).Client();
    const BoardPlayer p = PlayerNumber(i % 12);
    answered.Note(PostRun(client, RunBody(OnSeed(uint32_t(5000 + i)), p, "Twin")), p.id);
  }
  EXPECT_EQ(answered.statuses[200], 30);
  httplib::Client a = one.Client(), b = two.Client();
  EXPECT_EQ(GetJson(a, "/v1/boards/all?top=20").body, GetJson(b, "/v1/boards/all?top=20").body);
  ExpectOnTheBoard(b, answered, 12);
}

// Many processes share a Redis; a SQLite file belongs to one machine.
INSTANTIATE_TEST_SUITE_P(Stores, TwoBoardsTest, ::testing::Values(StoreKind::Redis), StoreName);

}  // namespace
}  // namespace snipnet::testing
