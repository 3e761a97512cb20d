#pragma once
// content/board.json: the words of the names a player may take on the
// scores board.
#include <string>

#include "scoreboard/board_names.h"

namespace snipnet {

// Throws std::runtime_error naming the file and the entry: a word that is not
// letters, a list that is empty, or words so long that a name would not fit.
NameWords LoadNameWords(const std::string& path);

}  // namespace snipnet
