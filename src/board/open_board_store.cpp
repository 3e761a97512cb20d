#include "board/open_board_store.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "board/redis/redis_board_store.h"
#include "board/sqlite/sqlite_board_store.h"

namespace snipnet::board {
namespace {

constexpr std::string_view kRedisScheme = "redis://";

// The address is not repeated: a mistyped one may hold a password.
[[noreturn]] void Refuse(const std::string& why) {
  throw std::invalid_argument("the store's address " + why +
                              "; a Redis is named redis://HOST:PORT (HOST a name or an address, [..] for IPv6), "
                              "anything else is a SQLite file");
}

bool IsNameOrIpv4(std::string_view host) {
  return !host.empty() && host.size() <= 253 &&
         std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
}

bool IsIpv6(std::string_view host) {
  return !host.empty() && host.size() <= 45 && host.find(':') != std::string_view::npos &&
         std::all_of(host.begin(), host.end(),
                     [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
}

// A scheme: letters, digits, + - or ., starting with a letter, then "://".
bool StartsWithScheme(const std::string& where) {
  const size_t end = where.find("://");
  if (end == std::string::npos || end == 0 || !std::isalpha(static_cast<unsigned char>(where[0]))) return false;
  return std::all_of(where.begin(), where.begin() + static_cast<std::ptrdiff_t>(end),
                     [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

}  // namespace

std::optional<RedisAddress> RedisAddressIn(const std::string& where) {
  if (where.empty()) Refuse("is empty");
  if (!where.starts_with(kRedisScheme)) {
    if (StartsWithScheme(where))
      Refuse("starts with " + where.substr(0, where.find("://") + 3) + ", which this board does not know");
    return std::nullopt;
  }
  const std::string_view rest = std::string_view(where).substr(kRedisScheme.size());
  // The last colon splits host from port, since an IPv6 host has colons of its own: [::1]:6379
  // gives [::1] and 6379. Without brackets, ::1 fails IsNameOrIpv4 on its colons.
  const size_t colon = rest.rfind(':');
  if (colon == std::string_view::npos) Refuse("has no port");
  std::string_view host = rest.substr(0, colon);
  const std::string_view port = rest.substr(colon + 1);
  if (host.starts_with('[') && host.ends_with(']')) {
    host = host.substr(1, host.size() - 2);
    if (!IsIpv6(host)) Refuse("has no IPv6 address in its brackets");
  } else if (!IsNameOrIpv4(host)) {
    Refuse("has no host name or address before its port");
  }
  int number = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  // from_chars stops at the first character that is no digit, so its end is compared too: 6379x is
  // refused. 70000 parses but is out of range.
  if (port.empty() || error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
    Refuse("has no port from 1 to 65535");
  }
  return RedisAddress{std::string(host), number};
}

std::unique_ptr<BoardStore> OpenBoardStore(const std::string& where) {
  if (const std::optional<RedisAddress> redis = RedisAddressIn(where)) {
    return std::make_unique<RedisBoardStore>(redis->host, redis->port);
  }
  return std::make_unique<SqliteBoardStore>(where);
}

}  // namespace snipnet::board
