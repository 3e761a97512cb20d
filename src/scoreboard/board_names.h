#pragma once
// The names a player shows on the scores board. The game has no text entry,
// so the player picks one of the names made from the content's words, an
// adjective, an animal and two digits ("Brave Otter 07"), and may ask for
// another as often as they like.
#include <cstdint>
#include <optional>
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

// The rule the board holds every name to, and the game its own: `raw` trimmed
// of spaces at both ends, if it is 3 to 16 letters (a-z, A-Z), digits, spaces,
// '-', '_' or '.', with no two spaces together; otherwise nothing, with the
// reason in `reason`.
std::optional<std::string> ClearName(std::string_view raw, std::string& reason);
// True for a name that is already clear as it stands (trimmed too).
bool IsClearName(std::string_view name);

// The name `pick` chooses among every name the words make (any number will
// do: it wraps round).
std::string MakeBoardName(const NameWords& words, uint64_t pick);

// A name from the system's random source, other than `current` where the words make another.
std::string AnotherBoardName(const NameWords& words, std::string_view current);

}  // namespace snipnet
