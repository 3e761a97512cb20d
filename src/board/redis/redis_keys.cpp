#include "board/redis/redis_keys.h"

#include <stdexcept>

namespace snipnet::board {

BoardKeys::BoardKeys(const std::string& board) {
  // An empty tag is no tag at all: each key would hash on its whole name.
  if (board.empty() || board.find_first_of("{}") != std::string::npos) {
    throw std::invalid_argument("a board's name must not be empty or hold a brace: \"" + board + "\"");
  }
  lines = "board:{" + board + "}";
  seq = lines + ":seq";
  run = lines + ":run";
  name = lines + ":name";
}

}  // namespace snipnet::board
