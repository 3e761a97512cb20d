#pragma once
// Services of the app around the game: clipboard, addresses, version, date,
// leave to notify.
#include <string>

namespace snipnet {

class AppServices {
 public:
  virtual ~AppServices() = default;
  virtual std::string Clipboard() const = 0;
  virtual void SetClipboard(const std::string& text) = 0;
  virtual void OpenUrl(const std::string& address) = 0;  // store app or browser
  virtual std::string VersionText() const = 0;
  virtual int DayOfYear() const = 0;  // local date, 1..366
  // A calm moment to ask the player to let reminders show as notifications
  // (a game just ended, the reminders switch turned on). A platform that
  // needs the player's leave asks once; the others need not do anything.
  virtual void AskToNotify() {}
};

}  // namespace snipnet
