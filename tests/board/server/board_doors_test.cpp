// The doors of a running board, over each store: what it takes, what it
// refuses and why, and what it gives back.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <set>

#include "board_fixture.h"
#include "platform/wall_clock.h"
#include "replay/replay_format.h"
#include "replay/replay_verify.h"

namespace snipnet::testing {
namespace {

// Works out the expected score in the test's own process, from the same content folder the boards
// are started with, so the board's answer is compared with a second playing of the replay. A
// replay that VerifyReplay refuses fails the test and gives -1.
int64_t VerifiedScore(const std::string& replay) {
  std::string error;
  const auto game = VerifyReplay(replay, SNIPNET_CONTENT_DIR, error);
  EXPECT_TRUE(game) << error;
  return game ? game->outcome.score : -1;
}

// One row of the table below. The body is a function, so a request is built only when its row is
// sent; `reasonHas` need only occur somewhere in the error text.
struct Refusal {
  const char* what;
  std::function<std::string()> body;
  int status;
  const char* reasonHas;
};

TEST_P(BoardTest, RefusesWhatIsNotAFairRunAndSaysWhy) {
  BoardProcess& board = StartBoard();
  httplib::Client client = board.Client();
  const BoardPlayer p = PlayerNumber(1);
  const long today = UtcDaysToday();
  // The 400 rows break the form of the request, while the 422 rows are well formed and carry a
  // replay that has to be judged. The lambdas hold `p` and `today` by reference, so both must
  // outlive the loop.
  const std::vector<Refusal> refusals = {
      {"not JSON", [] { return std::string("{\"replay\":"); }, 400, "JSON"},
      {"no key", [&] { return Json{{"replay", "AAAA"}, {"player", p.id}, {"name", "Ann"}}.dump(); }, 400, "key"},
      {"not base64", [&] { return Json{{"replay", "*!*"}, {"player", p.id}, {"key", p.key}, {"name", "Ann"}}.dump(); },
       400, "base64"},
      {"too short a name", [&] { return RunBody(OnSeed(11), p, "Al"); }, 400, "3 to 16"},
      {"too long a name", [&] { return RunBody(OnSeed(11), p, "Anne of the Long Names"); }, 400, "3 to 16"},
      {"markup in a name", [&] { return RunBody(OnSeed(11), p, "<b>Ann</b>"); }, 400, "only letters"},
      {"garbled", [&] {
         std::string r = OnSeed(12);
         // XOR with a value other than zero changes the byte whatever it was, and the length stays
         // the same.
         r[r.size() / 2] ^= 0x5a;
         return RunBody(r, p, "Ann");
       }, 422, "refused"},
      {"truncated", [&] { return RunBody(OnSeed(13).substr(0, 40), p, "Ann"); }, 422, "refused"},
      {"another version", [&] { return RunBody(Reworked([](Replay& r) { r.content ^= 1; }), p, "Ann"); }, 422,
       "another version"},
      {"a day gone by", [&] { return RunBody(DailyOf(today - 3), p, "Ann"); }, 422, "day"},
      {"a day to come", [&] { return RunBody(DailyOf(today + 2), p, "Ann"); }, 422, "day"},
      {"another network called the day's", [&] {
         // Flipping the seed's three lowest bits makes it differ from the recorded one for
         // certain, while the date stays as recorded.
         return RunBody(Reworked([](Replay& r) { r.start.mode = 2; r.start.seed ^= 7; }), p, "Ann");
       }, 422, "network of its day"},
      {"oversized", [&] { return RunBody(std::string(300 * 1024, 'x'), p, "Ann"); }, 413, "too large"},
  };
  for (const Refusal& r : refusals) {
    const Answer a = PostRun(client, r.body());
    EXPECT_EQ(a.status, r.status) << r.what << ": " << a.body.dump();
    // The default is true, so an answer that leaves out "ok" fails here as well. In the same way a
    // missing "error" becomes an empty text, in which no reason is found.
    EXPECT_EQ(a.body.value("ok", true), false) << r.what;
    EXPECT_NE(a.body.value("error", "").find(r.reasonHas), std::string::npos) << r.what << ": " << a.body.dump();
  }
  EXPECT_TRUE(GetJson(client, "/v1/boards/all?top=10").body["entries"].empty()) << "nothing refused is on a board";
}

// The false score is told twice, inside the replay's own outcome and as an extra field of the
// request, and neither may reach the board.
TEST_P(BoardTest, TakesAGoodRunWithTheScoreItPlaysNotTheOneItIsTold) {
  BoardProcess& board = StartBoard();
  httplib::Client client = board.Client();
  const std::string forged = Reworked([](Replay& r) { r.outcome.score = 99999; });
  const Answer a = PostRun(client, RunBody(forged, PlayerNumber(1), "  Ann  ", {{"score", 99999}}));
  ASSERT_EQ(a.status, 200) << a.body.dump();
  EXPECT_EQ(a.body["score"], VerifiedScore(forged));
  // Guards the check above: had VerifyReplay merely handed back the outcome written in the replay,
  // both sides would agree on 99999.
  EXPECT_NE(a.body["score"], 99999);
  EXPECT_EQ(a.body["rank"], 1);
  EXPECT_EQ(a.body["board"], "all");

  const Answer top = GetJson(client, "/v1/boards/all?top=5");
  ASSERT_EQ(top.body["entries"].size(), 1u);
  EXPECT_EQ(top.body["entries"][0]["name"], "Ann") << "names are trimmed";
  const httplib::Result replay = client.Get("/v1/runs/" + a.body["id"].get<std::string>());
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->status, 200);
  // The bytes come back unchanged, so the replay still carries the forged 99999 although the board
  // ranks it by the played score.
  EXPECT_EQ(replay->body, forged) << "anyone can watch the run as it was sent";
  // Has the length and digits of an id but belongs to no run of this test, so it is answered as
  // not found.
  EXPECT_EQ(client.Get("/v1/runs/0123456789abcdef0123456789abcdef")->status, 404);
}

TEST_P(BoardTest, AKeyOwnsItsPlayerAndAReplayIsStoredOnce) {
  BoardProcess& board = StartBoard();
  httplib::Client client = board.Client();
  const BoardPlayer ann = PlayerNumber(1);
  const std::string run = OnSeed(21);
  const Answer first = PostRun(client, RunBody(run, ann, "Ann"));
  ASSERT_EQ(first.status, 200) << first.body.dump();

  BoardPlayer thief = ann;
  // An 'f' becomes 'e' and anything else becomes 'f', so the key keeps its length and its hex
  // digits but always differs from Ann's.
  thief.key[0] = thief.key[0] == 'f' ? 'e' : 'f';
  const Answer stolen = PostRun(client, RunBody(OnSeed(22), thief, "Not Ann"));
  EXPECT_EQ(stolen.status, 403) << stolen.body.dump();
  // RunBody encodes the "!!", so it arrives as good base64 of something that is no replay, under a
  // name too short to pass. Either would be refused by itself; 403 shows that the key came first.
  const Answer renamed = PostRun(client, RunBody("!!", thief, "x"));
  EXPECT_EQ(renamed.status, 403) << "the key is judged before anything else";

  // Sending the same run again as the same player succeeds with the same id and rank. A sender
  // that lost the first answer can therefore repeat the request without adding a second run.
  const Answer again = PostRun(client, RunBody(run, ann, "Ann"));
  EXPECT_EQ(again.status, 200) << again.body.dump();
  EXPECT_EQ(again.body["id"], first.body["id"]);
  EXPECT_EQ(again.body["rank"], first.body["rank"]);
  // The same bytes from another player are a conflict, so nobody can claim a run that is already
  // stored under someone else.
  const Answer copied = PostRun(client, RunBody(run, PlayerNumber(2), "Bob"));
  EXPECT_EQ(copied.status, 409) << copied.body.dump();
  EXPECT_EQ(GetJson(client, "/v1/boards/all?top=10").body["entries"].size(), 1u);
}

TEST_P(BoardTest, ADaysRunGoesOnItsDaysBoard) {
  BoardProcess& board = StartBoard();
  httplib::Client client = board.Client();
  // Read once, so that the replay's date, the expected board name and the path asked for all speak
  // of the same day.
  const long today = UtcDaysToday();
  const Answer a = PostRun(client, RunBody(DailyOf(today), PlayerNumber(1), "Ann"));
  ASSERT_EQ(a.status, 200) << a.body.dump();
  const std::string day = IsoDate(today);
  EXPECT_EQ(a.body["board"], "daily/" + day);
  EXPECT_EQ(GetJson(client, "/v1/boards/daily/" + day + "?top=3").body["entries"].size(), 1u);
  // A daily run counts on its day's board alone and leaves the board of all runs empty.
  EXPECT_TRUE(GetJson(client, "/v1/boards/all?top=3").body["entries"].empty());
  // February never has 30 days, so the date has the right shape but names no day.
  EXPECT_EQ(GetJson(client, "/v1/boards/daily/2027-02-30").status, 404);
}

TEST_P(BoardTest, BoardsGiveTheTopAndAPlayersNeighbours) {
  BoardProcess& board = StartBoard();
  httplib::Client client = board.Client();
  std::vector<std::pair<int64_t, std::string>> sent;  // score, player
  for (int i = 0; i < 14; ++i) {
    const BoardPlayer p = PlayerNumber(100 + i);
    const Answer a = PostRun(client, RunBody(OnSeed(uint32_t(300 + i)), p, "Player " + std::to_string(i)));
    ASSERT_EQ(a.status, 200) << a.body.dump();
    sent.emplace_back(a.body["score"].get<int64_t>(), p.id);
  }
  // Highest first; of equal scores, the one sent first.
  std::stable_sort(sent.begin(), sent.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // After the sort `sent[10]` is the player at rank 11, so the neighbours run from 6 to 16 and are
  // cut at 14, the last rank there is.
  const Json top = GetJson(client, "/v1/boards/all?top=3&around=" + sent[10].second).body["entries"];
  std::vector<int64_t> ranks;
  for (const Json& e : top) {
    ranks.push_back(e["rank"]);
    // Ranks count from 1 and the vector from 0, so rank 11 is looked up at index 10.
    const size_t at = size_t(e["rank"].get<int64_t>() - 1);
    EXPECT_EQ(e["player"], sent[at].second) << "rank " << at + 1;
    EXPECT_EQ(e["score"], sent[at].first);
  }
  // Ranks 4 and 5 are missing because they lie below the top three and more than five places above
  // rank 11.
  EXPECT_EQ(ranks, (std::vector<int64_t>{1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14}))
      << "the top, then five either side of the player, none twice";
  // A `top` out of range is refused rather than cut to the nearest limit, and so is a player id
  // with a space in it, which is what %20 stands for.
  EXPECT_EQ(GetJson(client, "/v1/boards/all?top=1000").status, 400);
  EXPECT_EQ(GetJson(client, "/v1/boards/all?top=-1").status, 400);
  EXPECT_EQ(GetJson(client, "/v1/boards/all?around=no%20such").status, 400);
}

TEST_P(BoardTest, AFloodIsToldWhenToComeBack) {
  BoardProcess& board = StartBoard({"--player-runs", "2"});
  httplib::Client client = board.Client();
  const BoardPlayer p = PlayerNumber(1);
  Answer last;
  // Each run has its own seed, so none is a repeat of a stored one. Only the third answer is kept,
  // the first past the limit of two.
  for (int i = 0; i < 3; ++i) last = PostRun(client, RunBody(OnSeed(uint32_t(40 + i)), p, "Ann"));
  EXPECT_EQ(last.status, 429) << last.body.dump();
  // std::stoi throws on an empty text, so a missing header is read as 0 and fails the check for at
  // least one second.
  const int wait = std::stoi(last.retryAfter.empty() ? "0" : last.retryAfter);
  EXPECT_GE(wait, 1);
  EXPECT_LE(wait, 60);
  // Bob sends from the same address as Ann, so what ran out is her own allowance and not one for
  // the address.
  EXPECT_EQ(PostRun(client, RunBody(OnSeed(50), PlayerNumber(2), "Bob")).status, 200) << "others still may";
}

TEST_P(BoardTest, AFullQueueTurnsARunAwayAtOnce) {
  // One referee and no room to wait: of slow games sent together, one is played at a time and
  // the others are turned away at once, told when to come back.
  BoardProcess& board = StartBoard({"--workers", "1", "--queue", "0"});
  // Each call makes its own client and so its own connection; a shared one would not put the
  // requests side by side. Player and seed differ too, so no run is turned away as a copy.
  auto send = [&](int n) {
    httplib::Client client = board.Client();
    // 59 * 60 * 60 is 212400 frames without an event, long enough to keep the referee busy while
    // the other requests arrive.
    return PostRun(client, RunBody(IdleGame(59 * 60 * 60, uint32_t(60 + n)), PlayerNumber(n), "Slow"));
  };
  std::vector<std::future<Answer>> sent;
  // The async policy gives each request a thread at once. The default policy may put a call off
  // until get(), which would send the runs one after another and never fill the queue.
  for (int n = 1; n <= 4; ++n) sent.push_back(std::async(std::launch::async, send, n));
  std::map<int, int> statuses;
  for (auto& s : sent) {
    const Answer a = s.get();
    ++statuses[a.status];
    if (a.status == 503) {
      EXPECT_EQ(a.retryAfter, "5");
    }
  }
  // How many get through depends on timing, so only one of each kind is required. The sum of four
  // rules out any other status, including 0 for no answer.
  EXPECT_GE(statuses[200], 1);
  EXPECT_GE(statuses[503], 1);
  EXPECT_EQ(statuses[200] + statuses[503], 4);
}

TEST_P(BoardTest, OnlyTheOriginsItIsToldMayCallIt) {
  BoardProcess& board = StartBoard({"--origin", "https://play.example"});
  httplib::Client client = board.Client();
  const httplib::Result allowed = client.Get("/v1/boards/all", {{"Origin", "https://play.example"}});
  EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
  // Leaving the header out is what makes a browser keep the answer from the calling page.
  const httplib::Result other = client.Get("/v1/boards/all", {{"Origin", "https://elsewhere.example"}});
  EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
  const httplib::Result preflight = client.Options("/v1/runs", {{"Origin", "https://play.example"}});
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Methods"), "GET, POST");
}

TEST_P(BoardTest, RemovingARunIsTheStoresCommandLines) {
  BoardProcess& board = StartBoard();
  httplib::Client client = board.Client();
  const Answer a = PostRun(client, RunBody(OnSeed(70), PlayerNumber(1), "Ann"));
  ASSERT_EQ(a.status, 200);
  const std::string id = a.body["id"];
  EXPECT_EQ(client.Delete("/v1/runs/" + id)->status, 404) << "no door removes a run";
  const std::string command = std::string(SNIPNET_BOARD_BINARY);
  const std::vector<std::string> args = {"remove", id, "--store", Store()};
  // The command runs as a second process over the same store while the board is still up.
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv = {const_cast<char*>(command.c_str())};
    for (const std::string& s : args) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // execv returns only when it fails. _exit then ends the copied process without running the
    // test program's exit handlers, and 127 fails the check on the exit status.
    _exit(127);
  }
  int status = 0;
  // Waiting here ensures the command has finished before the board is asked again.
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The running board was not told of the removal, so it must find it in the store and not answer
  // from something it remembers.
  EXPECT_EQ(client.Get("/v1/runs/" + id)->status, 404);
  EXPECT_TRUE(GetJson(client, "/v1/boards/all?top=5").body["entries"].empty());
}

// Reads the socket until the board closes it; false if it is still open after `limitMs`.
bool ClosedWithin(int socket, int limitMs) {
  char buffer[512];
  pollfd p{socket, POLLIN, 0};
  // Anything the board still sends, such as an error answer, is read and dropped. The limit starts
  // afresh at each wait, and a reset connection counts as closed just like an orderly end.
  while (poll(&p, 1, limitMs) > 0) {
    if (recv(socket, buffer, sizeof buffer, 0) <= 0) return true;
  }
  return false;
}

TEST_P(BoardTest, ASlowSenderIsCutOffAndOthersAreStillAnswered) {
  BoardProcess& board = StartBoard({"--io-timeout", "1"});
  const int slow = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(board.port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(slow, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Promises a body of 5000 bytes but sends only the first 10, so the board is left waiting for
  // 4990 that never come.
  const std::string start = "POST /v1/runs HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5000\r\n\r\n{\"replay\":";
  ASSERT_EQ(send(slow, start.data(), start.size(), 0), ssize_t(start.size()));
  httplib::Client client = board.Client();
  EXPECT_EQ(GetJson(client, "/v1/boards/all").status, 200) << "a slow sender holds up nobody else";
  // The limit only guards against a board that never lets go; the cut comes after a second.
  EXPECT_TRUE(ClosedWithin(slow, 60000)) << "the board waits for the rest of the body for ever";
  close(slow);
}

// Runs each test of the suite once per store, and StoreName supplies the ending of its name, as in
// Stores/BoardTest.ADaysRunGoesOnItsDaysBoard/Redis.
INSTANTIATE_TEST_SUITE_P(Stores, BoardTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis), StoreName);

}  // namespace
}  // namespace snipnet::testing
