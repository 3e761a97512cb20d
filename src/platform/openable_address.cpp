/*
 * Accepts an address by the text before its first colon and by its bytes, without parsing the
 * rest.
 */
#include "platform/openable_address.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace snipnet {

bool IsOpenableAddress(std::string_view address, std::initializer_list<std::string_view> schemes) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || address.size() == colon + 1) return false;
  std::string scheme(address.substr(0, colon));
  // Only the address's scheme is lowered, so entries in `schemes` must be lower case: HTTP:x
  // matches "http" but not "HTTP".
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  const bool known = std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
  const bool printable = std::all_of(address.begin(), address.end(), [](unsigned char c) {
    return c > 0x20 && c != 0x7F;  // no spaces or control characters
  });
  return known && printable;
}

}  // namespace snipnet
