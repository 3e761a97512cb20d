#pragma once
// The scores board's address as the player gives it (`--board URL`): http or
// https, a host, a port and a folder the board's paths go under.
#include <optional>
#include <string>
#include <string_view>

namespace snipnet {

struct BoardAddress {
  std::string origin;    // "http://127.0.0.1:8080"
  std::string basePath;  // "" or "/scores": what the board's own paths go under
};

// Nothing, with the reason in `error`, for a text that is no such address
// (another scheme, a user name, a query, a bad port).
std::optional<BoardAddress> ParseBoardAddress(std::string_view url, std::string& error);

}  // namespace snipnet
