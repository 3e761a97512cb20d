#pragma once
// The names a board shows: short, plain and legible on every screen.
#include <optional>
#include <string>
#include <string_view>

namespace snipnet::board {

inline constexpr size_t kMinNameLength = 3, kMaxNameLength = 16;

// `raw` trimmed of spaces at both ends, if it is 3 to 16 letters (a-z, A-Z),
// digits, spaces, '-', '_' or '.', with no two spaces together; otherwise
// nothing, with the reason in `reason`.
std::optional<std::string> ClearName(std::string_view raw, std::string& reason);

}  // namespace snipnet::board
