#pragma once
// Services of the app around the game: clipboard, addresses, version, date,
// leave to notify, the scores board.
#include <optional>
#include <string>
#include <utility>

#include "platform/board_link.h"

namespace snipnet {

// The games a player can watch again from the game's screens.
enum class WatchedGame { Last, Best };

class AppServices {
 public:
  virtual ~AppServices() = default;
  virtual std::string Clipboard() const = 0;
  virtual void SetClipboard(const std::string& text) = 0;
  virtual void OpenUrl(const std::string& address) = 0;  // store app or browser
  virtual std::string VersionText() const = 0;
  // A calm moment to ask the player to let reminders show as notifications
  // (a game just ended, the reminders switch turned on). A platform that
  // needs the player's leave asks once; the others need not do anything.
  virtual void AskToNotify() {}

  // The date the game takes as today for everything that goes by the day (the
  // daily network, the daily quotas, the streak): the clock's, unless fixed
  // (the --date option, a replay, which plays on the date it was made).
  long Today() const;     // days since 1970-01-01, UTC
  int DayOfYear() const;  // the local day of the year, 1..366
  void FixDate(long daysSinceEpoch, std::optional<int> dayOfYear = std::nullopt);

  // The game asks to watch a kept game; the host, which owns the window and
  // the replays, takes the request between frames.
  void AskToWatch(WatchedGame game) { watchRequest_ = game; }
  std::optional<WatchedGame> TakeWatchRequest() { return std::exchange(watchRequest_, std::nullopt); }
  // The same for sharing a kept game (its score card and replay).
  void AskToShare(WatchedGame game) { shareRequest_ = game; }
  std::optional<WatchedGame> TakeShareRequest() { return std::exchange(shareRequest_, std::nullopt); }
  // A line from the host for the player (where a shared game was saved),
  // which the game shows where it shows its notices.
  void ShowNotice(std::string text) { notice_ = std::move(text); }
  std::optional<std::string> TakeNotice() { return std::exchange(notice_, std::nullopt); }
  // The score of a shared game whose start the player is trying ("Play this
  // start"), shown beside theirs when the game ends; none in other games.
  void SetChallenge(std::optional<int> score) { challenge_ = score; }
  std::optional<int> challenge() const { return challenge_; }
  // The scores board: the game's asks and the host's news (platform/board_link.h).
  BoardLink& board() { return board_; }
  const BoardLink& board() const { return board_; }

 private:
  std::optional<WatchedGame> watchRequest_;
  std::optional<WatchedGame> shareRequest_;
  std::optional<std::string> notice_;
  std::optional<int> challenge_;
  BoardLink board_;
  std::optional<long> fixedDate_;
  std::optional<int> fixedDayOfYear_;
};

}  // namespace snipnet
