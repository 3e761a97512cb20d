#pragma once
// Services of the app around the game: clipboard, addresses, version, date.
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
};

}  // namespace snipnet
