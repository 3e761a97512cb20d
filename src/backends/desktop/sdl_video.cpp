#include "backends/desktop/sdl_video.h"

#include <SDL.h>

#include "backends/gl/leak_check_pause.h"

namespace snipnet {

SdlVideo::SdlVideo() {
  // Fingers are handled as fingers; mouse events made up from touches would
  // press twice. The Android back key should reach the game, not close it.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  const LeakCheckPause thirdParty;
  ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!ok_) error_ = SDL_GetError();
}

SdlVideo::~SdlVideo() {
  if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace snipnet
