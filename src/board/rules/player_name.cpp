/*
 * Trims a proposed name, then checks its length and its characters, stopping at the first rule it
 * breaks. Length is judged after trimming, so "  Ann  " passes as three characters.
 */
#include "board/rules/player_name.h"

namespace snipnet::board {
namespace {
bool InClearSet(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
         c == '_' || c == '.';
}
}  // namespace

std::optional<std::string> ClearName(std::string_view raw, std::string& reason) {
  while (!raw.empty() && raw.front() == ' ') raw.remove_prefix(1);
  while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
  if (raw.size() < kMinNameLength || raw.size() > kMaxNameLength) {
    reason = "the name must be 3 to 16 characters";
    return std::nullopt;
  }
  for (size_t i = 0; i < raw.size(); ++i) {
    if (!InClearSet(raw[i])) {
      reason = "the name may hold only letters, digits, spaces, '-', '_' and '.'";
      return std::nullopt;
    }
    // Trimming left no space at the front, so at i = 0 the first test fails and raw[i - 1] is not
    // read.
    if (raw[i] == ' ' && raw[i - 1] == ' ') {
      reason = "the name may not hold two spaces together";
      return std::nullopt;
    }
  }
  return std::string(raw);
}

}  // namespace snipnet::board
