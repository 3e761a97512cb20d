/*
 * Checks names against the board's rule and makes names from word lists. ClearName trims, then
 * tests, and reports the first rule broken; IsClearName also requires that trimming changed
 * nothing. AnotherBoardName feeds random picks to MakeBoardName, which itself holds no randomness.
 */
#include "scoreboard/board_names.h"

#include <cstring>

#include "platform/secure_random.h"

namespace snipnet {
namespace {
constexpr uint64_t kDigitPairs = 100;
constexpr int kMostTries = 8;

bool InClearSet(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
         c == '_' || c == '.';
}

uint64_t RandomPick() {
  const std::string bytes = SecureRandomBytes(sizeof(uint64_t));
  uint64_t pick = 0;
  std::memcpy(&pick, bytes.data(), sizeof pick);
  return pick;
}
}  // namespace

std::optional<std::string> ClearName(std::string_view raw, std::string& reason) {
  while (!raw.empty() && raw.front() == ' ') raw.remove_prefix(1);
  while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
  if (raw.size() < kMinBoardName || raw.size() > kMaxBoardName) {
    reason = "the name must be 3 to 16 characters";
    return std::nullopt;
  }
  for (size_t i = 0; i < raw.size(); ++i) {
    if (!InClearSet(raw[i])) {
      reason = "the name may hold only letters, digits, spaces, '-', '_' and '.'";
      return std::nullopt;
    }
    // Trimming leaves no space at index 0, so raw[i - 1] is read only from i = 1 on.
    if (raw[i] == ' ' && raw[i - 1] == ' ') {
      reason = "the name may not hold two spaces together";
      return std::nullopt;
    }
  }
  return std::string(raw);
}

bool IsClearName(std::string_view name) {
  std::string reason;
  const std::optional<std::string> clear = ClearName(name, reason);
  return clear && *clear == name;
}

// Each remainder chooses a part and the quotient goes on to the next: with 2 adjectives and 3
// animals, 47 gives adjective 1, animal 2 and "07". An empty list gives an empty name, before any
// division by zero.
std::string MakeBoardName(const NameWords& words, uint64_t pick) {
  if (words.adjectives.empty() || words.animals.empty()) return {};
  const uint64_t adjectives = words.adjectives.size(), animals = words.animals.size();
  const std::string& adjective = words.adjectives[pick % adjectives];
  pick /= adjectives;
  const std::string& animal = words.animals[pick % animals];
  pick /= animals;
  const uint64_t digits = pick % kDigitPairs;
  return adjective + " " + animal + " " + char('0' + digits / 10) + char('0' + digits % 10);
}

std::string AnotherBoardName(const NameWords& words, std::string_view current) {
  std::string name = MakeBoardName(words, RandomPick());
  // At most eight draws, the first included: empty word lists would repeat the same empty name for
  // ever.
  for (int i = 1; i < kMostTries && name == current; ++i) name = MakeBoardName(words, RandomPick());
  return name;
}

}  // namespace snipnet
