// The game's side of the scores board on a scripted board: what it sends
// after a game and with what, what it keeps when the board cannot take the
// run yet and when it tries again, what it drops, and what the game hears.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backends/headless/headless_services.h"
#include "board_client/board_client.h"
#include "board_client/run_queue.h"
#include "board_client/standard_base64.h"
#include "board_client/scripted_board.h"
#include "keys/pref_keys.h"
#include "platform/engine_host.h"
#include "platform/wall_clock.h"
#include "replay/replay_format.h"
#include "replay/replay_recorder.h"
#include "scoreboard/board_identity.h"

namespace snipnet {
namespace {

using nlohmann::json;
using testing::ScriptedBoard;
constexpr uint64_t kContent = 0x5eed;
// The game scene and what it is loaded for, as game/game_starts.h numbers them.
constexpr int kGameScene = 1, kPlay = 1;

// A bare engine, a recorder that keeps each game the test ends, and the
// client over a scripted board.
class BoardClientTest : public ::testing::Test {
 protected:
  BoardClientTest() : engine_(MemoryServices()), recorder_(kContent, kGameScene) {
    engine_.SetInputTap(&recorder_);
    NewClient();
  }

  // The client again over the same store, as at the game's next start.
  void NewClient() {
    auto board = std::make_unique<ScriptedBoard>();
    board_ = board.get();
    client_ = std::make_unique<BoardClient>(std::move(board), kContent);
    Between();
  }
  void TakePart(bool on = true) {
    engine_.prefs().SetString(pref_keys::kBoardOn, on ? pref_keys::kOn : pref_keys::kOff);
    engine_.prefs().SetString(pref_keys::kBoardName, "Brave Otter 07");
  }
  // A game of score `score` ends, as the game scene reports it, and the host runs the client.
  void EndGame(int score, int mode = kPlay) {
    recorder_.SceneLoaded(engine_, kGameScene, {uint32_t(1000 + score), mode});
    engine_.Frame(1.0 / 60);
    recorder_.GameEnded(engine_, {score, 0, score}, {});
    engine_.app().board().AskToSend();
    Between();
  }
  void Between() { client_->Between(engine_, &recorder_); }
  // Real time passes, with the client run between the frames.
  void Pass(double seconds) {
    for (double t = 0; t < seconds; t += 1) {
      engine_.Frame(1);
      Between();
    }
  }
  std::string LastGameLine() const { return StandardBase64Encode(EncodeReplay(*recorder_.lastEnded())); }
  const RunNews& news() const { return engine_.app().board().run(); }
  std::vector<std::string> Stored() const { return ReadRunQueue(engine_.prefs()); }
  static std::string Placed(int rank, const std::string& board = "all") {
    return json{{"ok", true}, {"id", "r" + std::to_string(rank)}, {"score", 5}, {"rank", rank}, {"board", board}}.dump();
  }

  EngineHost engine_;
  ReplayRecorder recorder_;
  ScriptedBoard* board_ = nullptr;
  std::unique_ptr<BoardClient> client_;
};

TEST_F(BoardClientTest, WhileThePlayerTakesNoPartNothingIsSent) {
  EndGame(4);
  TakePart(false);
  EndGame(5);
  EXPECT_TRUE(board_->sent().empty());
  EXPECT_EQ(news().state, RunNews::State::None);
  EXPECT_TRUE(Stored().empty());
}

TEST_F(BoardClientTest, AGameEndsAndGoesToTheBoardWithThePlayersIdentity) {
  TakePart();
  EndGame(5);
  ASSERT_EQ(board_->sent().size(), 1u);
  const HttpRequest& r = board_->sent()[0].request;
  EXPECT_EQ(r.method, HttpRequest::Method::Post);
  EXPECT_EQ(r.path, "/v1/runs");
  const json body = json::parse(r.body);
  EXPECT_EQ(body["replay"], LastGameLine());
  EXPECT_EQ(StandardBase64Decode(body["replay"].get<std::string>()), EncodeReplay(*recorder_.lastEnded()));
  EXPECT_TRUE(IsPlayerId(body["player"].get<std::string>()));
  EXPECT_TRUE(IsPlayerKey(body["key"].get<std::string>()));
  EXPECT_EQ(body["player"], engine_.prefs().GetString(pref_keys::kBoardPlayer));
  EXPECT_EQ(body["key"], engine_.prefs().GetString(pref_keys::kBoardKey));
  EXPECT_EQ(body["name"], "Brave Otter 07");
  EXPECT_EQ(news().state, RunNews::State::Sending);
  EXPECT_EQ(Stored().size(), 1u) << "kept until the board has it";

  board_->AnswerNext(ScriptedBoard::Status(200, Placed(12, "daily/" + IsoDate(engine_.app().Today()))));
  Between();
  EXPECT_EQ(news().state, RunNews::State::Placed);
  EXPECT_EQ(news().rank, 12);
  EXPECT_TRUE(Stored().empty());
  EXPECT_FALSE(engine_.prefs().HasKey(pref_keys::kBoardQueue));
  EXPECT_EQ(engine_.app().board().queued(), 0);
}

// Gone, failing or busy: the run waits in the store, and goes again when its
// time comes. A game's end tries again at once, unless the board itself said
// how long to wait.
TEST_F(BoardClientTest, ARunTheBoardCannotTakeYetWaitsAndIsSentAgain) {
  struct Case {
    const char* what;
    HttpAnswer answer;
    double wait;          // before the next try
    bool gameEndRetries;  // a game's end tries again before that
  };
  const Case cases[] = {
      {"no answer", ScriptedBoard::Gone(), BoardClient::kFirstRetrySeconds, true},
      {"a failing board", ScriptedBoard::Status(500, "{}"), BoardClient::kFirstRetrySeconds, true},
      {"an answer that does not read", ScriptedBoard::Status(200, "<html>"), BoardClient::kFirstRetrySeconds, true},
      {"busy, for two minutes", ScriptedBoard::Status(503, "{}", 120), 120, false},
      {"too many, without a time", ScriptedBoard::Status(429, "{}"), BoardClient::kBusyRetrySeconds, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_.prefs().DeleteKey(pref_keys::kBoardQueue);
    NewClient();
    TakePart();
    EndGame(5);
    const std::string line = LastGameLine();
    board_->AnswerNext(c.answer);
    Between();
    EXPECT_EQ(news().state, RunNews::State::Queued);
    EXPECT_EQ(Stored(), std::vector<std::string>{line});
    Pass(c.wait - 2);
    EXPECT_EQ(board_->sent().size(), 1u) << "tried again too soon";
    Pass(3);
    ASSERT_EQ(board_->sent().size(), 2u) << "not tried again";
    EXPECT_EQ(json::parse(board_->sent()[1].request.body)["replay"], line);

    board_->AnswerNext(c.answer);
    Between();
    EndGame(6);
    EXPECT_EQ(board_->sent().size(), c.gameEndRetries ? 3u : 2u);
    EXPECT_EQ(Stored().size(), 2u);
  }
}

TEST_F(BoardClientTest, ARefusedRunLeavesTheQueueWithTheBoardsReason) {
  TakePart();
  EndGame(5);
  board_->AnswerNext(ScriptedBoard::Status(422, R"({"ok": false, "error": "the day of this network is over"})"));
  Between();
  EXPECT_EQ(news().state, RunNews::State::Refused);
  EXPECT_EQ(news().error, "the day of this network is over");
  EXPECT_TRUE(Stored().empty());
  EndGame(6);
  ASSERT_EQ(board_->sent().size(), 2u);
  EXPECT_EQ(json::parse(board_->sent()[1].request.body)["replay"], LastGameLine()) << "the refused run is not sent again";

  // A refusal without a line of the board's own still says something plain.
  board_->AnswerNext(ScriptedBoard::Status(403, "Forbidden"));
  Between();
  EXPECT_EQ(news().state, RunNews::State::Refused);
  EXPECT_EQ(news().error, "The board answered HTTP 403");
}

// Offline, the newest runs are kept, the oldest dropped beyond the bound; the
// next start sends what it finds, oldest first, and the player hears of it.
TEST_F(BoardClientTest, TheQueueOutlivesTheGameAndKeepsItsNewestRuns) {
  TakePart();
  std::vector<std::string> lines;
  for (int score = 1; score <= pref_keys::kBoardQueueRuns + 2; ++score) {
    EndGame(score);
    lines.push_back(LastGameLine());
    board_->AnswerNext(ScriptedBoard::Gone());
    Between();
  }
  const std::vector<std::string> newest(lines.end() - pref_keys::kBoardQueueRuns, lines.end());
  EXPECT_EQ(Stored(), newest);
  EXPECT_EQ(engine_.app().board().queued(), pref_keys::kBoardQueueRuns);

  NewClient();
  ASSERT_EQ(board_->sent().size(), 1u) << "sent at start-up";
  EXPECT_EQ(json::parse(board_->sent()[0].request.body)["replay"], newest.front());
  board_->AnswerNext(ScriptedBoard::Status(200, Placed(3)));
  Between();
  EXPECT_EQ(Stored(), std::vector<std::string>(newest.begin() + 1, newest.end()));
  EXPECT_EQ(engine_.app().TakeNotice(), "A game sent from the queue is #3 all time");
  EXPECT_EQ(board_->sent().size(), 2u) << "the next one follows";
}

TEST_F(BoardClientTest, AStoreEditedByHandLosesOnlyWhatDoesNotRead) {
  const std::string good = StandardBase64Encode("SNRP a replay");
  engine_.prefs().SetString(pref_keys::kBoardQueue, "not base64!\n" + good + "\n\n" + std::string(70000, 'A'));
  EXPECT_EQ(Stored(), std::vector<std::string>{good});
}

TEST_F(BoardClientTest, TheBoardsAreReadWithThePlayersOwnPlace) {
  TakePart();
  const BoardIdentity me = EnsureBoardIdentity(engine_.prefs());
  engine_.app().board().AskToRead();
  Between();
  ASSERT_EQ(board_->sent().size(), 2u);
  const long today = engine_.app().Today();
  EXPECT_EQ(board_->sent()[0].request.path, "/v1/boards/daily/" + IsoDate(today) + "?top=50&around=" + me.player);
  EXPECT_EQ(board_->sent()[1].request.path, "/v1/boards/daily/" + IsoDate(today - 1) + "?top=1");
  EXPECT_EQ(engine_.app().board().today().state, BoardRead::State::Reading);

  const json entries = json::array({{{"rank", 1}, {"name", "Swift Heron 01"}, {"score", 90}, {"run", "a1"}, {"player", "p1"}},
                                    {{"rank", 40}, {"name", "Brave Otter 07"}, {"score", 7}, {"run", "b2"}, {"player", me.player}}});
  board_->AnswerNext(ScriptedBoard::Status(200, json{{"ok", true}, {"board", "daily/" + IsoDate(today)}, {"entries", entries}}.dump()));
  board_->AnswerNext(ScriptedBoard::Gone());
  Between();
  const BoardLink& link = engine_.app().board();
  ASSERT_EQ(link.today().state, BoardRead::State::Read);
  ASSERT_EQ(link.today().lines.size(), 2u);
  EXPECT_EQ(link.today().lines[1], (BoardLine{40, "Brave Otter 07", 7, "b2", me.player}));
  EXPECT_EQ(link.yesterday().state, BoardRead::State::Failed);
  EXPECT_NE(link.yesterday().error.find("cannot be reached"), std::string::npos) << link.yesterday().error;

  // The player who takes no part reads nothing either.
  TakePart(false);
  engine_.app().board().AskToRead();
  Between();
  EXPECT_EQ(board_->sent().size(), 2u);
}

TEST_F(BoardClientTest, ALinesGameIsFetchedAndHandedOverToWatch) {
  TakePart();
  EndGame(5);
  board_->AnswerNext(ScriptedBoard::Status(200, Placed(1)));
  const std::string bytes = EncodeReplay(*recorder_.lastEnded());
  engine_.app().board().AskToWatch("r1");
  Between();
  ASSERT_EQ(board_->sent().size(), 2u);
  EXPECT_EQ(board_->sent()[1].request.path, "/v1/runs/r1");
  EXPECT_EQ(board_->sent()[1].request.maxAnswerBytes, kMaxReplayBytes);
  board_->AnswerNext(ScriptedBoard::Status(200, bytes));
  Between();
  const std::optional<Replay> watched = client_->TakeGameToWatch();
  ASSERT_TRUE(watched);
  EXPECT_EQ(EncodeReplay(*watched), bytes);

  // A run id that is not one is never put into a path; a game that does not read is not watched.
  engine_.app().board().AskToWatch("../../etc");
  Between();
  EXPECT_EQ(board_->sent().size(), 2u);
  engine_.app().board().AskToWatch("r2");
  Between();
  board_->AnswerNext(ScriptedBoard::Status(200, "SNRP but not a replay"));
  Between();
  EXPECT_FALSE(client_->TakeGameToWatch());
  EXPECT_NE(engine_.app().TakeNotice()->find("cannot be played here"), std::string::npos);
}

}  // namespace
}  // namespace snipnet
