#pragma once
// The per-user folder where the game keeps its data (preferences), created
// when missing. Usable without a window.
#include <string>

namespace snipnet {

// The folder path, ending in a separator. Throws std::runtime_error with the
// reason when there is no such folder and none can be made.
std::string UserDataFolder();

}  // namespace snipnet
