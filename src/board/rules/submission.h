#pragma once
// The body of a submitted run, read and bounded before anything else looks at
// it. It is outside input from anyone: every field is checked here and a body
// that fails is refused with one line for the sender.
#include <optional>
#include <string>
#include <string_view>

namespace snipnet::board {

// Larger than any replay the game keeps (48 KB, a third more in base64), far
// below what would let a sender tie up the doors.
inline constexpr size_t kMaxSubmissionBytes = 256 * 1024;

struct Submission {
  std::string replay;  // the replay's bytes, decoded
  std::string player;  // public id
  std::string key;     // the player's secret
  std::string name;    // as sent; ClearName() decides
};

// Reads `{"replay": base64, "player": id, "key": secret, "name": text}`. Other
// fields (a "score" among them) are accepted and never read.
std::optional<Submission> ReadSubmission(std::string_view body, std::string& error);

// A public id: 8 to 64 letters, digits, '-' or '_'.
bool IsPublicId(std::string_view id);

}  // namespace snipnet::board
