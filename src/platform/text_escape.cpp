/*
 * Copies text byte by byte, replacing control characters with visible escapes.
 */
#include "platform/text_escape.h"

namespace snipnet {

std::string EscapeControlCharacters(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and fall below 0x20; unsigned,
    // they pass through and UTF-8 survives.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7f) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += "\\x";
      // One hex digit per half: 0x1b gives 1 and b.
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

}  // namespace snipnet
