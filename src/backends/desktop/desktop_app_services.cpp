#include "backends/desktop/desktop_app_services.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "backends/desktop/sdl_video.h"

namespace snipnet {

struct DesktopAppServices::Impl {
  SdlVideo video;        // the system clipboard needs the video subsystem
  std::string fallback;  // used when there is no display
};

DesktopAppServices::DesktopAppServices() : impl_(std::make_unique<Impl>()) {}
DesktopAppServices::~DesktopAppServices() = default;

std::string DesktopAppServices::Clipboard() const {
  if (!impl_->video.ok()) return impl_->fallback;
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

void DesktopAppServices::SetClipboard(const std::string& text) {
  if (impl_->video.ok() && SDL_SetClipboardText(text.c_str()) == 0) return;
  impl_->fallback = text;
}

bool DesktopAppServices::IsOpenableUrl(const std::string& address) {
  const auto colon = address.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = address.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  const bool known = scheme == "http" || scheme == "https" || scheme == "market";
  const bool printable = std::all_of(address.begin(), address.end(), [](unsigned char c) {
    return c > 0x20 && c != 0x7F;  // no spaces or control characters
  });
  return known && printable && address.size() > colon + 1;
}

void DesktopAppServices::OpenUrl(const std::string& address) {
  if (!IsOpenableUrl(address)) {
    std::fprintf(stderr, "snipnet: not opening \"%s\": only http, https and market addresses\n",
                 address.c_str());
    return;
  }
  // SDL starts the system opener with the address as one argument, no shell.
  if (SDL_OpenURL(address.c_str()) != 0)
    std::fprintf(stderr, "snipnet: cannot open %s: %s\n", address.c_str(), SDL_GetError());
}

std::string DesktopAppServices::VersionText() const { return SNIPNET_VERSION_TEXT; }

int DesktopAppServices::DayOfYear() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_yday + 1;
}

}  // namespace snipnet
