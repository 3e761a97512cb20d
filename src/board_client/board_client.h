#pragma once
// The game's side of the scores board, run by the host between frames of
// the live game: it takes the game's asks (platform/board_link.h), sends
// every game that ends while the player takes part, keeps what cannot be
// sent yet in the store's queue and sends it later (at the next game's end,
// at start-up, and on a timer that honours the board's Retry-After), reads
// the boards the board screen shows and fetches the games it asks to watch.
// Nothing here waits on the network: the requests go through an HttpClient,
// whose answers are taken here, on the game's thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/http_client.h"
#include "replay/replay.h"

namespace snipnet {

class ReplayRecorder;

class BoardClient {
 public:
  // Before a failed send is tried again, doubling from the first to the last.
  static constexpr double kFirstRetrySeconds = 15, kLastRetrySeconds = 600;
  // When the board says to wait without saying how long.
  static constexpr double kBusyRetrySeconds = 60;

  // `http` talks to the board; none: this game has no board. Fetched games
  // are read against the content of `contentFingerprint`.
  BoardClient(std::unique_ptr<HttpClient> http, uint64_t contentFingerprint);
  ~BoardClient();
  BoardClient(const BoardClient&) = delete;
  BoardClient& operator=(const BoardClient&) = delete;

  // Between two frames of the live game: the answers that came, the asks
  // of the frames just run, and the next run waiting, when its time has
  // come. `recorder` has the game that ended (none: nothing can be sent).
  void Between(Engine& live, const ReplayRecorder* recorder);
  // A game of the board fetched to be watched, once.
  std::optional<Replay> TakeGameToWatch() { return std::exchange(toWatch_, std::nullopt); }

 private:
  enum class Asked { Run, Today, Yesterday, Game };
  struct InFlight {
    HttpClient::Ticket ticket = 0;
    Asked what = Asked::Run;
    std::string line;  // the queued run sent
  };

  void TakeAnswers(Engine& live);
  void RunAnswered(Engine& live, const std::string& line, const HttpAnswer& answer);
  void BoardAnswered(Engine& live, Asked which, const HttpAnswer& answer);
  void GameAnswered(Engine& live, const HttpAnswer& answer);
  void GameEnded(Engine& live, const ReplayRecorder* recorder);
  void ReadBoards(Engine& live);
  void FetchGame(Engine& live, const std::string& run);
  void SendNext(Engine& live);
  void WaitBeforeRetry(Engine& live, const HttpAnswer& answer);
  void Forget(Engine& live, const std::string& line);
  bool Waiting(Asked what) const;
  bool TakesPart(const Engine& live) const;
  // News of the newest game: posted while it is the run concerned.
  void PostNewest(Engine& live, const std::string& line, RunNews news);

  std::unique_ptr<HttpClient> http_;
  uint64_t content_;
  bool started_ = false;
  std::vector<std::string> queue_;  // as the store keeps it
  std::string newest_;              // the queued line of the game that ended last in this run
  std::vector<InFlight> inFlight_;
  double retryAt_ = 0;      // real time before which no run is sent again
  bool boardSaidWait_ = false;  // the wait is the board's own (Retry-After): a game's end keeps to it too
  double nextBackoff_ = kFirstRetrySeconds;
  BoardRead today_, yesterday_;
  std::optional<Replay> toWatch_;
};

}  // namespace snipnet
