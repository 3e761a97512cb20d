/*
 * Carries finished games to the board and brings boards and replays back, without blocking a
 * frame. Between drives it all: it takes the answers that arrived, then the game's asks, then
 * sends at most one queued run. Each request leaves a ticket in inFlight_, and TakeAnswers uses it
 * to route the answer to the handler for its kind. A run stays in queue_, mirrored in the
 * preferences, until the board places it or refuses it for good, so a lost connection only delays
 * it. retryAt_, boardSaidWait_ and nextBackoff_ together decide when the next attempt may go.
 */
#include "board_client/board_client.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "board_client/board_answers.h"
#include "board_client/run_queue.h"
#include "keys/pref_keys.h"
#include "platform/wall_clock.h"
#include "replay/replay_format.h"
#include "replay/replay_recorder.h"
#include "scoreboard/board_identity.h"
#include "scoreboard/board_names.h"
#include "scoreboard/line_wrap.h"
#include "scoreboard/run_rank.h"

namespace snipnet {
namespace {
using pref_keys::kBoardName;
using pref_keys::kBoardOn;
using pref_keys::kBoardPlayer;

constexpr size_t kBoardAnswerBytes = 64 * 1024;
constexpr int kTodayTop = 50;
constexpr int kStatusOk = 200;
constexpr int kStatusTooMany = 429;
constexpr int kStatusUnavailable = 503;
constexpr const char* kWaitsOnline = "Will be sent when online";
constexpr const char* kWaitsBusy = "The board is busy: it will be sent shortly";
constexpr const char* kWaitsName = "Choose a name for the board in the settings";
constexpr size_t kNoticeWidth = 44;  // the characters across the notice's label

// A notice of two lines: what happened, and the board's reason under it.
std::string Notice(const std::string& what, const std::string& why) {
  return what + "\n" + WrapWords(why, kNoticeWidth, 1);
}

std::string PostBody(const std::string& line, const BoardIdentity& id, const std::string& name) {
  nlohmann::json body = nlohmann::json::object();
  body["replay"] = line;
  body["player"] = id.player;
  body["key"] = id.key;
  body["name"] = name;
  return body.dump();
}

// Why a board could not be read, in one line.
std::string ReadProblem(const HttpAnswer& answer) {
  if (!answer.answered()) return "the board cannot be reached (" + answer.error + ")";
  if (answer.status != kStatusOk) return RefusalLine(answer.body, answer.status);
  return "the board's answer does not read";
}

// True for failures that may pass: no answer, 429, or any 5xx. Other 4xx statuses are final, and
// RunAnswered drops the run on them.
bool TryLater(const HttpAnswer& answer) {
  return !answer.answered() || answer.status == kStatusTooMany || answer.status >= 500;
}

}  // namespace

BoardClient::BoardClient(std::unique_ptr<HttpClient> http, uint64_t contentFingerprint)
    : http_(std::move(http)), content_(contentFingerprint) {}

BoardClient::~BoardClient() = default;

bool BoardClient::TakesPart(const Engine& live) const {
  return http_ && live.prefs().GetString(kBoardOn) == pref_keys::kOn;
}

bool BoardClient::Waiting(Asked what) const {
  return std::any_of(inFlight_.begin(), inFlight_.end(), [what](const InFlight& f) { return f.what == what; });
}

// The order matters. Answers come first, so a run that has just been answered no longer counts as
// in flight and the next can go in the same call. Asks come before the send, so a game that has
// just ended can leave at once.
void BoardClient::Between(Engine& live, const ReplayRecorder* recorder) {
  BoardLink& link = live.app().board();
  link.SetAvailable(http_ != nullptr);
  if (!started_) {
    // What an earlier run could not send goes first, from its first frame on.
    started_ = true;
    queue_ = ReadRunQueue(live.prefs());
    link.PostQueued(int(queue_.size()));
  }
  if (http_) TakeAnswers(live);
  if (link.TakeSendAsk()) GameEnded(live, recorder);
  if (link.TakeReadAsk()) ReadBoards(live);
  if (std::optional<std::string> run = link.TakeWatchAsk()) FetchGame(live, *run);
  // One run at a time: while a post is unanswered, its line is still at the front of the queue and
  // would be sent twice.
  if (TakesPart(live) && !queue_.empty() && !Waiting(Asked::Run) && live.time().realTime() >= retryAt_)
    SendNext(live);
}

// Drops the news when `line` is not the newest game's, so that an older queued run does not
// overwrite what the player is told about the game just finished. With newest_ empty, no game has
// been queued in this session and nothing is posted.
void BoardClient::PostNewest(Engine& live, const std::string& line, RunNews news) {
  if (!newest_.empty() && line == newest_) live.app().board().PostRun(std::move(news));
}

void BoardClient::GameEnded(Engine& live, const ReplayRecorder* recorder) {
  BoardLink& link = live.app().board();
  if (!TakesPart(live) || !recorder || !recorder->lastEnded()) {
    // The ask has been taken already, so an empty RunNews is posted as the reply even when nothing
    // will be sent.
    link.PostRun({});
    return;
  }
  std::string line = QueueLine(EncodeReplay(*recorder->lastEnded()));
  if (line.empty()) {
    link.PostRun({RunNews::State::Refused, 0, "", "This game is too long for the board"});
    return;
  }
  // Copied before the line is moved into the queue; later answers are matched against it by
  // content.
  newest_ = line;
  AddToRunQueue(queue_, std::move(line));
  WriteRunQueue(live.prefs(), queue_);
  link.PostQueued(int(queue_.size()));
  // A game's end is a moment to try the queue again, unless the board itself said to wait.
  if (!boardSaidWait_) retryAt_ = 0;
  // Can only hold when the board itself asked for the wait, since otherwise retryAt_ was just set
  // to 0.
  if (live.time().realTime() < retryAt_)
    link.PostRun({RunNews::State::Queued, 0, "", kWaitsBusy});
  else
    link.PostRun({RunNews::State::Sending});
}

// Needs a non-empty queue and an http_, both of which Between checks before calling. A missing
// name or identity leaves the run queued and only moves retryAt_, so the check is not repeated
// every frame.
void BoardClient::SendNext(Engine& live) {
  const std::string& line = queue_.front();
  const std::string name = live.prefs().GetString(kBoardName);
  const double now = live.time().realTime();
  if (!IsClearName(name)) {
    // Passing newest_ as the line makes the news go out whichever run is at the front, because the
    // obstacle holds up the whole queue.
    PostNewest(live, newest_, {RunNews::State::Queued, 0, "", kWaitsName});
    retryAt_ = now + kFirstRetrySeconds;
    return;
  }
  BoardIdentity id;
  try {
    id = EnsureBoardIdentity(live.prefs());
  } catch (const std::exception& e) {
    PostNewest(live, newest_, {RunNews::State::Queued, 0, "", e.what()});
    retryAt_ = now + kLastRetrySeconds;
    return;
  }
  boardSaidWait_ = false;
  HttpRequest request{HttpRequest::Method::Post, "/v1/runs", PostBody(line, id, name), kBoardAnswerBytes};
  // The line is copied into the in-flight record, as the queue may drop its front entry while the
  // request is out.
  inFlight_.push_back({http_->Send(std::move(request)), Asked::Run, line});
  PostNewest(live, line, {RunNews::State::Sending});
}

void BoardClient::TakeAnswers(Engine& live) {
  for (auto& [ticket, answer] : http_->TakeAnswers()) {
    const auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                                 [ticket = ticket](const InFlight& f) { return f.ticket == ticket; });
    // An answer whose ticket is not on record is ignored.
    if (it == inFlight_.end()) continue;
    // Moved out before the erase, which invalidates `it`; the handler then works on its own copy
    // of the line.
    const InFlight done = std::move(*it);
    inFlight_.erase(it);
    switch (done.what) {
      case Asked::Run: RunAnswered(live, done.line, answer); break;
      case Asked::Today:
      case Asked::Yesterday: BoardAnswered(live, done.what, answer); break;
      case Asked::Game: GameAnswered(live, answer); break;
    }
  }
}

// Three outcomes: placed, refused for good, or kept for later. The first two remove the run from
// the queue. A 200 whose body does not read matches neither branch and ends in the wait below, as
// does a redirect status.
void BoardClient::RunAnswered(Engine& live, const std::string& line, const HttpAnswer& answer) {
  const bool isNewest = line == newest_;
  if (answer.status == kStatusOk) {
    std::string error;
    if (const std::optional<PlacedRun> placed = ReadPlacedRun(answer.body, error)) {
      Forget(live, line);
      // A success shows the board is reachable, so the next queued run may go at once and the
      // backoff starts over.
      retryAt_ = 0;
      nextBackoff_ = kFirstRetrySeconds;
      if (isNewest)
        live.app().board().PostRun({RunNews::State::Placed, placed->rank, placed->board, ""});
      else
        live.app().ShowNotice("A game sent from the queue is #" + std::to_string(placed->rank) + " " +
                              BoardWhen(placed->board, live.app().Today()));
      return;
    }
  } else if (!TryLater(answer) && answer.status >= 400) {
    // The board will never take this run: it leaves the queue, and the player hears why.
    Forget(live, line);
    const std::string why = RefusalLine(answer.body, answer.status);
    if (isNewest)
      live.app().board().PostRun({RunNews::State::Refused, 0, "", why});
    else
      live.app().ShowNotice(Notice("The board did not take a queued game:", why));
    return;
  }
  // Gone, busy, or an answer that does not read: the run stays queued for later.
  WaitBeforeRetry(live, answer);
  // Whichever run failed, the newest game is held up too if it is still queued, so its news is
  // updated.
  if (std::find(queue_.begin(), queue_.end(), newest_) != queue_.end())
    live.app().board().PostRun({RunNews::State::Queued, 0, "", boardSaidWait_ ? kWaitsBusy : kWaitsOnline});
}

void BoardClient::WaitBeforeRetry(Engine& live, const HttpAnswer& answer) {
  const double now = live.time().realTime();
  // The board's own wait leaves nextBackoff_ alone. Other failures double it: 15, 30, 60, 120,
  // 240, 480, then 600 seconds from there on.
  if (answer.status == kStatusTooMany || answer.status == kStatusUnavailable) {
    boardSaidWait_ = true;
    retryAt_ = now + (answer.retryAfterSeconds ? double(*answer.retryAfterSeconds) : kBusyRetrySeconds);
    return;
  }
  boardSaidWait_ = false;
  retryAt_ = now + nextBackoff_;
  nextBackoff_ = std::min(nextBackoff_ * 2, kLastRetrySeconds);
}

void BoardClient::Forget(Engine& live, const std::string& line) {
  // Looked up by content, not position: the run may have been pushed out by newer ones while its
  // request was in flight, and then there is nothing to do.
  const auto it = std::find(queue_.begin(), queue_.end(), line);
  if (it == queue_.end()) return;
  queue_.erase(it);
  WriteRunQueue(live.prefs(), queue_);
  live.app().board().PostQueued(int(queue_.size()));
}

void BoardClient::ReadBoards(Engine& live) {
  if (!TakesPart(live)) return;
  const long today = live.app().Today();
  const std::string me = live.prefs().GetString(kBoardPlayer);
  // The id goes into the URL, so it is added only when IsPlayerId accepts it; otherwise the board
  // is read without the player's surroundings.
  const std::string around = IsPlayerId(me) ? "&around=" + me : "";
  // Today's top and the player's place; yesterday's winner alone.
  for (const Asked which : {Asked::Today, Asked::Yesterday}) {
    // A read still in flight is not repeated; its answer will fill the same slot.
    if (Waiting(which)) continue;
    const bool isToday = which == Asked::Today;
    const std::string path = "/v1/boards/daily/" + IsoDate(isToday ? today : today - 1) +
                             (isToday ? "?top=" + std::to_string(kTodayTop) + around : "?top=1");
    inFlight_.push_back({http_->Send({HttpRequest::Method::Get, path, "", kBoardAnswerBytes}), which, ""});
    (isToday ? today_ : yesterday_) = {BoardRead::State::Reading};
  }
  live.app().board().PostBoards(today_, yesterday_);
}

void BoardClient::BoardAnswered(Engine& live, Asked which, const HttpAnswer& answer) {
  BoardRead read;
  std::string error;
  std::optional<ReadBoard> board;
  if (answer.status == kStatusOk) board = ReadBoardAnswer(answer.body, error);
  if (board) {
    read = {BoardRead::State::Read, std::move(board->board), std::move(board->lines), ""};
  } else {
    // `error` is filled only when a 200 answer failed to read; for any other failure ReadProblem
    // supplies the reason.
    read = {BoardRead::State::Failed, "", {}, error.empty() ? ReadProblem(answer) : error};
  }
  (which == Asked::Today ? today_ : yesterday_) = std::move(read);
  live.app().board().PostBoards(today_, yesterday_);
}

void BoardClient::FetchGame(Engine& live, const std::string& run) {
  // While one game is being fetched, further asks to watch are dropped, not queued.
  if (!http_ || Waiting(Asked::Game)) return;
  if (!IsRunId(run)) {
    live.app().ShowNotice("This line's game cannot be fetched");
    return;
  }
  inFlight_.push_back({http_->Send({HttpRequest::Method::Get, "/v1/runs/" + run, "", kMaxReplayBytes}), Asked::Game, ""});
}

void BoardClient::GameAnswered(Engine& live, const HttpAnswer& answer) {
  if (answer.status != kStatusOk) {
    live.app().ShowNotice(Notice("The game could not be fetched:", ReadProblem(answer)));
    return;
  }
  std::string error;
  if (std::optional<Replay> replay = DecodeReplay(answer.body, content_, error)) {
    // Held until TakeGameToWatch collects it; a game fetched later replaces one not yet taken.
    toWatch_ = std::move(replay);
    return;
  }
  live.app().ShowNotice(Notice("This game cannot be played here:", error));
}

}  // namespace snipnet
