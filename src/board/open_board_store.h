#pragma once
// The store a board is told to use, by one string: redis://HOST:PORT for a
// Redis, anything else the path of a SQLite file.
#include <memory>
#include <optional>
#include <string>

#include "board/board_store.h"

namespace snipnet::board {

struct RedisAddress {
  std::string host;  // a name, an IPv4 address, or an IPv6 one (given in brackets)
  int port = 0;
};

// The Redis that `where` names, or nothing when it names a file. Throws
// std::invalid_argument for a redis:// that is not redis://HOST:PORT, or for
// any other scheme://.
std::optional<RedisAddress> RedisAddressIn(const std::string& where);

// Opens the store `where` names. Throws std::invalid_argument for a badly
// written address, StoreUnavailable or std::runtime_error when the store
// cannot serve (see each store's constructor).
std::unique_ptr<BoardStore> OpenBoardStore(const std::string& where);

}  // namespace snipnet::board
