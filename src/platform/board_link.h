#pragma once
// The scores board as the game sees it: what the game asks of it, and what
// came back. The host, which talks to the board between frames, takes the
// asks and posts the news; the game reads the news in its frames. Plain
// data: nothing here touches the network, and a host with no board leaves
// it unavailable.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace snipnet {

struct BoardLine {
  int rank = 0;
  std::string name;
  int score = 0;
  std::string run;     // the id of its replay on the board
  std::string player;  // the player's public id
  bool operator==(const BoardLine&) const = default;
};

// A board as last read.
struct BoardRead {
  enum class State { Unread, Reading, Read, Failed };
  State state = State::Unread;
  std::string board;             // "daily/YYYY-MM-DD"
  std::vector<BoardLine> lines;  // the top in rank order, then the lines around the player below it
  std::string error;             // why it could not be read
};

// The game that ended last, on its way to the board.
struct RunNews {
  enum class State { None, Sending, Queued, Placed, Refused };
  State state = State::None;
  int rank = 0;       // once placed
  std::string board;  // where: "all" or "daily/YYYY-MM-DD"
  std::string error;  // why it was refused, or why it waits
};

class BoardLink {
 public:
  // Whether the host has a board to talk to.
  bool available() const { return available_; }
  void SetAvailable(bool available) { available_ = available; }

  // The game's asks, each taken once by the host.
  // A game ended: send it (the host has it recorded).
  void AskToSend() {
    sendAsked_ = true;
    run_ = {RunNews::State::Sending};
  }
  bool TakeSendAsk() { return std::exchange(sendAsked_, false); }
  // Today's and yesterday's boards, for the board screen.
  void AskToRead() { readAsked_ = true; }
  bool TakeReadAsk() { return std::exchange(readAsked_, false); }
  // A line's game, to watch.
  void AskToWatch(std::string run) { watchAsked_ = std::move(run); }
  std::optional<std::string> TakeWatchAsk() { return std::exchange(watchAsked_, std::nullopt); }

  // The host's news.
  const RunNews& run() const { return run_; }
  void PostRun(RunNews news) { run_ = std::move(news); }
  const BoardRead& today() const { return today_; }
  const BoardRead& yesterday() const { return yesterday_; }
  void PostBoards(BoardRead today, BoardRead yesterday) {
    today_ = std::move(today);
    yesterday_ = std::move(yesterday);
    ++boardsVersion_;
  }
  // Grows with every change of the boards, so that a screen lays them out again only then.
  long boardsVersion() const { return boardsVersion_; }
  int queued() const { return queued_; }  // runs waiting to be sent
  void PostQueued(int runs) { queued_ = runs; }

 private:
  bool available_ = false;
  bool sendAsked_ = false;
  bool readAsked_ = false;
  std::optional<std::string> watchAsked_;
  RunNews run_;
  BoardRead today_, yesterday_;
  long boardsVersion_ = 0;
  int queued_ = 0;
};

}  // namespace snipnet
