/*
 * Draws random bytes from the system in bounded pieces; the hex form spells out one such draw.
 */
#include "platform/secure_random.h"

#include <sys/random.h>

#include <algorithm>
#include <stdexcept>

namespace snipnet {
namespace {
constexpr size_t kMostPerCall = 256;  // getentropy's own limit
}  // namespace

std::string SecureRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  for (size_t done = 0; done < count;) {
    // 600 bytes are drawn as 256, 256 and 88.
    const size_t n = std::min(kMostPerCall, count - done);
    if (getentropy(bytes.data() + done, n) != 0) throw std::runtime_error("the system's random source failed");
    done += n;
  }
  return bytes;
}

std::string SecureRandomHex(size_t bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const std::string raw = SecureRandomBytes(bytes);
  std::string hex;
  hex.reserve(2 * bytes);
  // Unsigned, since a negative char shifted right would index before kDigits; 0xA7 gives "a7".
  for (const unsigned char c : raw) {
    hex.push_back(kDigits[c >> 4]);
    hex.push_back(kDigits[c & 15]);
  }
  return hex;
}

}  // namespace snipnet
