/*
 * Cuts a board URL into an origin and a base path, neither decoded nor normalised. The checks run
 * on views into the caller's text: the scheme, then everything up to the first slash as host and
 * port, then the path. The first check to fail puts its reason in `error` and returns nothing; on
 * success `error` is left untouched.
 */
#include "platform/board_address.h"

namespace snipnet {
namespace {
constexpr size_t kLongestAddress = 2048;

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsPathCharacter(char c) {
  return IsHostCharacter(c) || c == '/' || c == '_' || c == '~' || c == '%';
}
}  // namespace

std::optional<BoardAddress> ParseBoardAddress(std::string_view url, std::string& error) {
  auto fail = [&](const std::string& why) -> std::optional<BoardAddress> {
    error = why;
    return std::nullopt;
  };
  if (url.size() > kLongestAddress) return fail("the address is longer than 2048 bytes");
  std::string_view rest = url;
  std::string scheme;
  for (const char* s : {"http://", "https://"}) {
    if (rest.substr(0, std::string_view(s).size()) == s) {
      scheme = s;
      rest.remove_prefix(scheme.size());
    }
  }
  if (scheme.empty()) return fail("the address must start with http:// or https://");
  const size_t slash = rest.find('/');
  // Without a slash, npos makes this take all the rest; the path is tested for it separately
  // because substr(npos) would throw.
  std::string_view authority = rest.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  if (authority.find('@') != std::string_view::npos) return fail("the address may not hold a user name");
  std::string_view host = authority, port;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return fail("the address's host is cut short");
    // The brackets stay in `host`, so its own colons are not taken for the port's, and an empty
    // pair is caught below as `[]`.
    host = authority.substr(0, close + 1);
    for (const char c : host.substr(1, host.size() - 2))
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.'))
        return fail("the address's host is not an IPv6 address");
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return fail("the address's host is followed by something else than a port");
      port = after.substr(1);
    }
  } else {
    const size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
    for (const char c : host)
      if (!IsHostCharacter(c)) return fail("the address's host may hold only letters, digits, '-' and '.'");
  }
  if (host.empty() || host == "[]") return fail("the address names no host");
  // The host check above ensures `authority` isn't empty, so back() is valid; it catches `host:`,
  // a colon with no port after it.
  if (!port.empty() || authority.back() == ':') {
    if (port.empty() || port.size() > 5) return fail("the address's port must be 1 to 65535");
    // At most five digits get here, so the value stops at 99999 and can't overflow.
    long value = 0;
    for (const char c : port) {
      if (c < '0' || c > '9') return fail("the address's port must be 1 to 65535");
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return fail("the address's port must be 1 to 65535");
  }
  for (const char c : path)
    if (!IsPathCharacter(c)) return fail("the address's path may not hold a query or other signs");
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  // With its trailing slashes gone, `/scores/` is kept as `/scores` and a lone `/` as an empty
  // path.
  return BoardAddress{scheme + std::string(authority), std::string(path)};
}

}  // namespace snipnet
