// The game's side of the scores board in the real game scenes, through the
// automation interface, against a real snipnet-board process on a loopback
// port: nothing goes while the switch is off; on, a lost game arrives and
// the lose screen shows its place; a board that is down gets the run once
// it is back, across a restart of the game too; a refused run leaves the
// queue with the board's reason on the lose screen; the board screen shows
// the day's lines and plays their games; and the player's secret key shows
// nowhere: not in the answers, nor in a saved replay.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "automation/session.h"
#include "automation/swipe_planner.h"
#include "platform/board_address.h"
#include "backends/http/native_http_client.h"
#include "backends/store/sqlite/open_store.h"
#include "board/server/board_process.h"
#include "board_client/run_queue.h"
#include "board_client/standard_base64.h"
#include "keys/pref_keys.h"
#include "platform/wall_clock.h"
#include "replay/replay_format.h"
#include "scenes/content/content_fingerprint.h"
#include "support/scratch_folder.h"

namespace snipnet {
namespace {

using nlohmann::json;
using testing::BoardProcess;
using testing::ScratchFolder;

// Only a guard against a game that never hears from the board; a run takes
// a second or two to be played again, longer on a starved machine.
constexpr auto kGiveUp = std::chrono::minutes(3);

class BoardGame : public ::testing::Test {
 protected:
  BoardGame() : store_(scratch_.File("game.sqlite3")) {
    std::ostringstream errors;
    OpenedStore s = OpenStore(store_, errors);
    s.prefs->SetInt("version", 2);
    s.prefs->SetString("Teach", "false");
    s.prefs->SetString("FirstGame", "false");
  }
  ~BoardGame() override { game_.reset(); }

  // A board on `port` (0: any free one), over the board store `store` in the test's folder.
  BoardProcess& StartBoard(int port = 0, const std::string& store = "board.sqlite3") {
    std::vector<std::string> options;
    if (port) options = {"--listen", "127.0.0.1:" + std::to_string(port)};
    boards_.push_back(std::make_unique<BoardProcess>(scratch_.File(store), options, scratch_.File("board.log")));
    boards_.back()->Start();
    return *boards_.back();
  }
  // The game over the test's store, talking to the board on `port`, its splash passed.
  void StartGame(int port, std::optional<long> date = std::nullopt, int width = 540, int height = 960) {
    game_.reset();
    SessionOptions options;
    options.prefsPath = store_;
    options.width = width;
    options.height = height;
    options.date = date;
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    options.board = [url] {
      std::string error;
      return std::make_unique<NativeHttpClient>(*ParseBoardAddress(url, error));
    };
    game_ = std::make_unique<AutomationSession>(options);
    Do("wait 3");
  }
  void StopGame() { game_.reset(); }

  json Do(const std::string& command) {
    json answer = game_->Command(command);
    EXPECT_EQ(answer["ok"], true) << command << ": " << answer.dump();
    return answer;
  }
  json State() { return Do("state"); }
  // Runs the game until `done` holds for its state, however long the board takes.
  json WaitFor(const std::function<bool(const json&)>& done, const char* what) {
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    json state = State();
    while (!done(state) && std::chrono::steady_clock::now() < giveUp) {
      Do("wait 0.25");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      state = State();
    }
    EXPECT_TRUE(done(state)) << "the game never came to " << what << ": " << state["board"].dump();
    return state;
  }
  static std::function<bool(const json&)> RunIs(const char* state) {
    return [state](const json& s) { return s["board"]["run"]["state"] == state; };
  }

  void TurnBoardOn() {
    Do("press settings");
    Do("wait 1");
    Do("press boardSwitch");
    EXPECT_EQ(State()["labels"]["boardSwitchCaption"], "Scores board: on");
    Do("press back2");
    Do("wait 1");
  }
  // A game from the menu's `button` (or the lose screen's), lost at once on the node nearest the centre.
  void PlayAndLose(const std::string& button) {
    Do("press " + button);
    Do("wait 1");
    const json s = State();
    const testing::SwipePlanner planner(s["network"], s["screen"]["w"].get<int>(), s["screen"]["h"].get<int>());
    size_t nearest = 0;
    float best = 1e9f;
    for (size_t i = 0; i < s["network"]["nodes"].size(); ++i) {
      const auto [x, y] = planner.Node(int(i));
      if (std::hypot(x, y) < best) best = std::hypot(x, y), nearest = i;
    }
    Do(planner.Through(int(nearest)).Command(8));
    Do("wait 1");
    EXPECT_EQ(State()["controls"]["youlose"]["visible"], true) << "the game was not lost";
  }
  json BoardLines(BoardProcess& board, const std::string& name) {
    httplib::Client client = board.Client();
    const auto answer = client.Get("/v1/boards/" + name + "?top=10");
    EXPECT_TRUE(answer && answer->status == 200);
    return answer ? json::parse(answer->body)["entries"] : json::array();
  }
  std::vector<std::string> StoredQueue() {
    std::ostringstream errors;
    OpenedStore s = OpenStore(store_, errors);
    return ReadRunQueue(*s.prefs);
  }
  static std::string Today() { return "daily/" + IsoDate(UtcDaysToday()); }

  ScratchFolder scratch_;
  std::string store_;
  std::vector<std::unique_ptr<BoardProcess>> boards_;
  std::unique_ptr<AutomationSession> game_;
};

TEST_F(BoardGame, OffSendsNothingOnSendsAndTheLoseScreenShowsThePlace) {
  BoardProcess& board = StartBoard();
  StartGame(board.port());
  json s = State();
  EXPECT_EQ(s["board"]["available"], true);
  EXPECT_EQ(s["labels"]["boardSwitchCaption"], "Scores board: off");
  EXPECT_EQ(s["controls"]["boardButton"]["visible"], true);
  PlayAndLose("daily");
  Do("wait 2");
  s = State();
  EXPECT_EQ(s["board"]["run"]["state"], "none");
  EXPECT_EQ(s["labels"]["runRank"], "");
  EXPECT_TRUE(BoardLines(board, Today()).empty()) << "a run went while the switch was off";

  Do("press exit2");
  Do("wait 1.5");
  TurnBoardOn();
  PlayAndLose("daily");
  s = WaitFor(RunIs("placed"), "the run placed");
  EXPECT_EQ(s["labels"]["runRank"], "#1 today");
  EXPECT_EQ(s["board"]["queued"], 0);
  const json lines = BoardLines(board, Today());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], s["labels"]["boardNameCaption"]);
  EXPECT_EQ(lines[0]["player"], game_->engine().prefs().GetString(pref_keys::kBoardPlayer));

  // The key the run went with is the store's, and shows nowhere.
  const std::string key = game_->engine().prefs().GetString(pref_keys::kBoardKey);
  ASSERT_EQ(key.size(), 64u);
  EXPECT_EQ(State().dump().find(key), std::string::npos) << "state shows the key";
  EXPECT_EQ(Do("prefs").dump().find(key), std::string::npos) << "prefs shows the key";
  const std::string saved = scratch_.File("lost.snr");
  Do("replay save " + saved);
  const std::string bytes = testing::ReadWholeFile(saved);
  EXPECT_EQ(bytes.find(key), std::string::npos) << "the replay holds the key";
  std::string error;
  const auto replay = DecodeReplay(bytes, ContentFingerprint(SNIPNET_CONTENT_DIR), error);
  ASSERT_TRUE(replay) << error;
  for (const auto& [k, v] : replay->store) EXPECT_NE(k.rfind("Board", 0), 0u) << k << " went into the replay";

  // The board screen shows the day's line, the player's own marked, and plays its game.
  Do("press exit2");
  Do("wait 1.5");
  Do("press boardButton");
  WaitFor([](const json& st) { return st["labels"]["boardName0"] != ""; }, "today's board shown");
  Do("wait 1");  // the screen's slide settles
  s = State();
  EXPECT_EQ(s["labels"]["boardName0"], lines[0]["name"]);
  EXPECT_EQ(s["labels"]["boardRank0"], "1");
  EXPECT_EQ(s["controls"]["boardMine0"]["visible"], true);
  EXPECT_EQ(s["controls"]["boardRow1"]["visible"], false);
  EXPECT_EQ(s["labels"]["boardYesterdayText"], "Yesterday: no games");
  Do("press boardRow0");
  s = WaitFor([](const json& st) { return st["controls"]["viewer"]["visible"] == true; }, "the line's game watched");
  Do("replay stop");
}

TEST_F(BoardGame, ARunMadeWhileTheBoardIsDownGoesOnceItIsBackAcrossARestart) {
  const int port = StartBoard().port();
  boards_.back()->Stop();
  StartGame(port);
  TurnBoardOn();
  PlayAndLose("play");
  json s = WaitFor(RunIs("queued"), "the run queued");
  EXPECT_EQ(s["labels"]["runRank"], "Will be sent when online");
  EXPECT_EQ(s["board"]["queued"], 1);

  // Back: the game tries again on its own.
  BoardProcess& back = StartBoard(port);
  s = WaitFor(RunIs("placed"), "the run placed");
  EXPECT_EQ(s["labels"]["runRank"], "#1 all time");
  EXPECT_EQ(BoardLines(back, "all").size(), 1u);

  // Down again: the next game waits in the store while the game is closed.
  back.Stop();
  PlayAndLose("restart2");
  WaitFor(RunIs("queued"), "the second run queued");
  StopGame();
  const std::vector<std::string> queued = StoredQueue();
  ASSERT_EQ(queued.size(), 1u);
  const std::string replay = *StandardBase64Decode(queued[0]);
  std::ostringstream errors;
  EXPECT_EQ(replay.find(OpenStore(store_, errors).prefs->GetString(pref_keys::kBoardKey)), std::string::npos);

  // A board of its own, so that only the queued run can be on it.
  BoardProcess& again = StartBoard(port, "board-again.sqlite3");
  StartGame(port);
  WaitFor([](const json& st) { return st["board"]["queued"] == 0; }, "the queue sent at start-up");
  EXPECT_EQ(BoardLines(again, "all").size(), 1u);
  StopGame();
  EXPECT_TRUE(StoredQueue().empty());
}

TEST_F(BoardGame, ARefusedRunLeavesTheQueueWithTheBoardsReason) {
  const int port = StartBoard().port();
  // The day's network of a day long gone: the board no longer takes it.
  StartGame(port, ParseIsoDate("2020-01-01"));
  TurnBoardOn();
  PlayAndLose("daily");
  const json s = WaitFor(RunIs("refused"), "the run refused");
  EXPECT_EQ(s["board"]["run"]["error"], "the day of this network is over (or not yet here)");
  EXPECT_EQ(s["labels"]["runRank"], "the day of this network is over (or not\nyet here)");
  EXPECT_EQ(s["board"]["queued"], 0);
  EXPECT_TRUE(ReadRunQueue(game_->engine().prefs()).empty());
}

// The board's controls on a phone, a tall phone and a tablet: on the screen,
// and clear of their neighbours on every screen they share.
TEST_F(BoardGame, TheBoardsControlsFitEveryShape) {
  struct Shape {
    int w, h;
  };
  // Each screen's controls, and the pairs of them that must not meet.
  using Pairs = std::vector<std::pair<const char*, const char*>>;
  const Pairs menu = {{"boardButton", "market"}, {"boardButton", "settings"}, {"boardButton.1", "copy"},
                      {"boardButton", "dailyPanel"}};
  const Pairs settings = {{"boardSwitchCaption", "notificationsCaption"}, {"boardNameCaption", "boardSwitchCaption"},
                          {"boardNameHint", "credits"}, {"boardSwitch", "notifications"}, {"credits", "back2"}};
  const Pairs board = {{"boardTitle", "boardYesterday"}, {"boardYesterday", "boardFrame"},
                       {"boardFrame", "back3"}, {"boardFrame", "boardRefresh"}};
  const Pairs lose = {{"runRank", "youloseTip"}, {"runRank", "versus"}, {"runRank", "watch"}};
  auto meet = [](const json& a, const json& b) {
    auto get = [](const json& r, const char* k) { return r[k].get<double>(); };
    return get(a, "x") < get(b, "x") + get(b, "w") && get(b, "x") < get(a, "x") + get(a, "w") &&
           get(a, "y") < get(b, "y") + get(b, "h") && get(b, "y") < get(a, "y") + get(a, "h");
  };
  auto check = [&](const json& s, const Pairs& pairs, const std::string& where) {
    const double w = s["screen"]["w"], h = s["screen"]["h"];
    for (const auto& [a, b] : pairs) {
      const json& ra = s["controls"][a];
      const json& rb = s["controls"][b];
      ASSERT_TRUE(ra.is_object() && rb.is_object()) << where << ": " << a << ", " << b;
      EXPECT_FALSE(meet(ra, rb)) << where << ": " << a << " meets " << b << "\n" << ra.dump() << "\n" << rb.dump();
      for (const json* r : {&ra, &rb}) {
        EXPECT_GE((*r)["y"].get<double>(), -0.5) << where << ": " << r->dump();
        EXPECT_LE((*r)["y"].get<double>() + (*r)["h"].get<double>(), h + 0.5) << where << ": " << r->dump();
        EXPECT_GE((*r)["x"].get<double>(), -0.5) << where << ": " << r->dump();
        EXPECT_LE((*r)["x"].get<double>() + (*r)["w"].get<double>(), w + 0.5) << where << ": " << r->dump();
      }
    }
  };
  // A board that never answers: the game has one, and lays out all of its screens.
  const int port = StartBoard().port();
  boards_.back()->Stop();
  for (const Shape shape : {Shape{1080, 1920}, Shape{1080, 2340}, Shape{1536, 2048}}) {
    const std::string where = std::to_string(shape.w) + "x" + std::to_string(shape.h);
    StartGame(port, std::nullopt, shape.w, shape.h);
    check(State(), menu, where + " menu");
    Do("press settings");
    Do("wait 1");
    if (State()["labels"]["boardSwitchCaption"] != "Scores board: on") Do("press boardSwitch");
    check(State(), settings, where + " settings");
    Do("press back2");
    Do("wait 1");
    Do("press boardButton");
    Do("wait 1");
    check(State(), board, where + " board");
    Do("press back3");
    Do("wait 1");
    PlayAndLose("play");
    check(State(), lose, where + " lose screen");
  }
}

}  // namespace
}  // namespace snipnet
