#pragma once
#include <string>

#include "options.h"

namespace snipnet {

// The content folder to read: --content when given; else the installed one
// beside the program (../share/snipnet/content); else, for a build that was
// never installed, the source tree's. Throws std::runtime_error naming the
// places looked at when none holds the game's content.
std::string ContentFolder(const Options& options);

}  // namespace snipnet
