// The door runs come in by: each check in the order that costs the sender
// most and the board least, the referee last.
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "board/rules/digests.h"
#include "board/rules/run_board.h"
#include "board/rules/submission.h"
#include "board/server/board_server.h"
#include "board/server/door_answers.h"
#include "board/server/referee_pool.h"
#include "replay/replay_format.h"
#include "scoreboard/board_names.h"

namespace snipnet::board {
namespace {
void Placed(httplib::Response& answer, const std::string& id, int64_t score, int64_t rank, const std::string& board) {
  AnswerJson(answer, 200,
             nlohmann::json{{"ok", true}, {"id", id}, {"score", score}, {"rank", rank}, {"board", board}}.dump());
}
}  // namespace

void BoardServer::TakeRun(const httplib::Request& request, httplib::Response& answer) {
  std::string error;
  std::optional<Submission> sent = ReadSubmission(request.body, error);
  if (!sent) return Refuse(answer, 400, error);
  // The sender's address is counted first, so that a flood of new player ids costs the store nothing more.
  if (Flooding("address:" + request.remote_addr, bounds_.addressRunsPerMinute, answer)) return;
  // Nobody may send or rename as someone else: the key decides before anything in the run is read.
  if (!store_.ClaimPlayer(sent->player, KeyDigest(sent->key)))
    return Refuse(answer, 403, "this player id belongs to another key");
  const std::optional<std::string> name = snipnet::ClearName(sent->name, error);
  if (!name) return Refuse(answer, 400, error);
  if (Flooding("player:" + sent->player, bounds_.playerRunsPerMinute, answer)) return;

  const std::string id = RunId(sent->replay);
  if (const std::optional<RunSummary> known = store_.FindRun(id)) {
    if (known->player != sent->player) return Refuse(answer, 409, "this run was sent by another player");
    // Sent again (an answer lost on the way): the same run, its board made whole.
    const int64_t rank = store_.AddRun({id, sent->player, *name, known->board, known->score, SystemNow(), sent->replay});
    return Placed(answer, id, known->score, rank, known->board);
  }

  std::optional<Replay> replay = DecodeReplay(sent->replay, referees_.contentFingerprint(), error);
  if (!replay) return Refuse(answer, 422, "the replay was refused: " + error);
  if (replay->frames > bounds_.maxFrames) return Refuse(answer, 422, "the game is longer than the board takes");
  const int64_t now = SystemNow();
  const std::optional<std::string> board = BoardOfRun(*replay, referees_.contentFingerprint(), now,
                                                      bounds_.graceHours, error);
  if (!board) return Refuse(answer, 422, error);

  std::optional<std::future<Verdict>> pending = referees_.Submit(std::move(*replay));
  if (!pending) return Refuse(answer, 503, "the board is busy; try again shortly", kTryAgainSeconds);
  const Verdict verdict = pending->get();
  if (!verdict.game) return Refuse(answer, 422, "the replay was refused: " + verdict.error);
  // The score is the referee's; whatever the sender said of it is never read.
  const int64_t score = verdict.game->outcome.score;
  if (score < 0 || score > kMaxBoardScore) return Refuse(answer, 422, "the score is beyond what the board keeps");
  const int64_t rank = store_.AddRun({id, sent->player, *name, *board, score, now, sent->replay});
  Placed(answer, id, score, rank, *board);
}

}  // namespace snipnet::board
