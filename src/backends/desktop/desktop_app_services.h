#pragma once
// App services on the desktop: the system clipboard, the browser for
// addresses, the build's version text and the local date.
#include <memory>
#include <string>

#include "platform/app_services.h"

namespace snipnet {

class DesktopAppServices : public AppServices {
 public:
  DesktopAppServices();
  ~DesktopAppServices() override;
  DesktopAppServices(const DesktopAppServices&) = delete;
  DesktopAppServices& operator=(const DesktopAppServices&) = delete;

  // The system clipboard; without a display, a clipboard private to the process.
  std::string Clipboard() const override;
  void SetClipboard(const std::string& text) override;
  // Hands http, https and market addresses to the system; others are refused
  // with a line on stderr, so content cannot launch arbitrary handlers.
  void OpenUrl(const std::string& address) override;
  std::string VersionText() const override;

  static bool IsOpenableUrl(const std::string& address);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace snipnet
