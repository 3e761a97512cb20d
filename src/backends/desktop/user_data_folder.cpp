/*
 * Asks SDL for the per-user folder, copies the path and frees SDL's buffer, throwing when there is
 * none.
 */
#include "backends/desktop/user_data_folder.h"

#include <SDL.h>

#include <stdexcept>

namespace snipnet {

std::string UserDataFolder() {
  char* path = SDL_GetPrefPath("snipnet", "snipnet");
  if (!path) throw std::runtime_error(std::string("No per-user data folder: ") + SDL_GetError());
  std::string result = path;
  SDL_free(path);
  return result;
}

}  // namespace snipnet
