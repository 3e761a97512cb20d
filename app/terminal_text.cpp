/*
 * Walks the text one character at a time, copying what is printable and writing the rest as
 * escapes. Multi-byte characters are copied only when SequenceAt finds them well formed, and each
 * branch moves the index past what it used.
 */
#include "terminal_text.h"

#include <cstdio>

namespace snipnet {
namespace {

// Length of the well-formed UTF-8 sequence starting at `i`, or 0.
size_t SequenceAt(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  // The narrower ranges below keep out overlong forms, surrogates and values above U+10FFFF: ED A0
  // 80 would be U+D800, so after ED the second byte may go no higher than 9F.
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead == 0xE0) length = 3, low = 0xA0;
  else if (lead >= 0xE1 && lead <= 0xEC) length = 3;
  else if (lead == 0xED) length = 3, high = 0x9F;
  else if (lead >= 0xEE && lead <= 0xEF) length = 3;
  else if (lead == 0xF0) length = 4, low = 0x90;
  else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
  else if (lead == 0xF4) length = 4, high = 0x8F;
  if (length == 0 || i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return length;
}

std::string Hex(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string EscapedForTerminal(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      // Escaping the backslash keeps a stored backslash followed by n apart from a real line
      // break.
      if (c == '\\' || c == '"') shown += '\\';
      shown += static_cast<char>(c);
      ++i;
    } else if (c == '\n') {
      shown += "\\n", ++i;
    } else if (c == '\t') {
      shown += "\\t", ++i;
    } else if (c < 0x80) {
      shown += Hex("\\x%02x", c), ++i;
    } else if (const size_t length = SequenceAt(text, i)) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      // After C2 the second byte equals the code point, so it is printed directly: C2 85 is
      // U+0085.
      if (c == 0xC2 && second < 0xA0)
        shown += Hex("\\u{%02x}", second);  // a C1 control: U+0080 to U+009F
      else
        shown.append(text, i, length);
      i += length;
    } else {
      // Uses up one byte only, so that the next is tried afresh: E2 82 41 gives \xe2\x82A.
      shown += Hex("\\x%02x", c), ++i;
    }
  }
  return shown;
}

}  // namespace snipnet
