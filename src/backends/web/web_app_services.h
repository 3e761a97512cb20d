#pragma once
// App services in the browser: the browser's clipboard, addresses opened in a
// new tab (http and https only), the version text, the local date and the
// browser's leave to show notifications.
#include <string>

#include "platform/app_services.h"

namespace snipnet {

class WebAppServices : public AppServices {
 public:
  // The browser's clipboard reads only asynchronously, so the text last
  // copied here (or pasted into the page) is what Clipboard() gives.
  std::string Clipboard() const override;
  void SetClipboard(const std::string& text) override;
  void OpenUrl(const std::string& address) override;
  std::string VersionText() const override { return SNIPNET_VERSION_TEXT; }
  // The browser's own question, asked once: only while it has not been
  // answered, and within the player's touch that brought the moment.
  void AskToNotify() override;

  static bool IsOpenableUrl(const std::string& address);

 private:
  std::string copied_;
};

}  // namespace snipnet
