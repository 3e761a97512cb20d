#pragma once
// The names a player shows on the scores board. The game has no text entry,
// so the player picks one of the names made from the content's words, an
// adjective, an animal and two digits ("Brave Otter 07"), and may ask for
// another as often as they like.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace snipnet {

inline constexpr size_t kMinBoardName = 3, kMaxBoardName = 16;

// The content's words (content/board.json). Any adjective with any animal
// and two digits is a clear name.
struct NameWords {
  std::vector<std::string> adjectives;
  std::vector<std::string> animals;
};

// 3 to 16 letters, digits, spaces, '-', '_' or '.', no space at either end
// nor two together: what the board takes.
bool IsClearName(std::string_view name);

// The name `pick` chooses among every name the words make (any number will
// do: it wraps round).
std::string MakeBoardName(const NameWords& words, uint64_t pick);

// A name from the system's random source, other than `current` where the words make another.
std::string AnotherBoardName(const NameWords& words, std::string_view current);

}  // namespace snipnet
