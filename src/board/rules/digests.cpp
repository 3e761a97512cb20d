/*
 * Turns keys and replays into lower-case SHA-256 hex, whole for a key and cut to 16 bytes for a
 * run id.
 */
#include "board/rules/digests.h"

#include <openssl/sha.h>

namespace snipnet::board {
namespace {
std::string Hex(const unsigned char* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 15]);
  }
  return out;
}

// `bytes` counts digest bytes, not digits, and must not exceed 32, the size of the digest buffer.
std::string Sha256Hex(std::string_view data, size_t bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
  return Hex(digest, bytes);
}
}  // namespace

std::string KeyDigest(std::string_view key) { return Sha256Hex(key, SHA256_DIGEST_LENGTH); }

std::string RunId(std::string_view replay) { return Sha256Hex(replay, 16); }

// Upper-case digits are refused because Hex writes lower case, so an id has one spelling.
bool IsRunId(std::string_view text) {
  if (text.size() != 32) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace snipnet::board
