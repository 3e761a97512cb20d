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

bool IsClearName(std::string_view name) {
  if (name.size() < kMinBoardName || name.size() > kMaxBoardName) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (!InClearSet(name[i])) return false;
    if (name[i] == ' ' && name[i - 1] == ' ') return false;
  }
  return true;
}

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
  for (int i = 1; i < kMostTries && name == current; ++i) name = MakeBoardName(words, RandomPick());
  return name;
}

}  // namespace snipnet
