#include "backends/desktop/desktop_app_services.h"

#include <SDL.h>

#include <cstdio>

#include "backends/desktop/sdl_video.h"
#include "platform/openable_address.h"
#include "platform/wall_clock.h"

namespace snipnet {

struct DesktopAppServices::Impl {
  SdlVideo video;        // the system clipboard needs the video subsystem
  std::string fallback;  // used when there is no display
};

DesktopAppServices::DesktopAppServices() : impl_(std::make_unique<Impl>()) {}
DesktopAppServices::~DesktopAppServices() = default;

std::string DesktopAppServices::Clipboard() const {
  if (!impl_->video.ok()) return impl_->fallback;
  // SDL returns a buffer that the caller has to release, so the text is copied into a string
  // first. A null result reads as empty.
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
  return IsOpenableAddress(address, {"http", "https", "market"});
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


}  // namespace snipnet
