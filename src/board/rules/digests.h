#pragma once
// The digests the board keeps in place of what it must not keep or must know
// again: a player's key (never stored as sent) and a run's replay (the same
// bytes are the same run).
#include <string>
#include <string_view>

namespace snipnet::board {

// SHA-256 of the key, 64 hex digits. The game's keys are 256 random bits, so
// a plain digest is as strong as a slow one would be.
std::string KeyDigest(std::string_view key);

// The run's id: the first 128 bits of the replay's SHA-256, 32 hex digits.
std::string RunId(std::string_view replay);

// True if `text` could be a run id (what RunId gives).
bool IsRunId(std::string_view text);

}  // namespace snipnet::board
