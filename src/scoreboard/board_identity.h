#pragma once
// The player as the scores board knows them: a public id that the board
// shows beside their name, and a secret key that proves a run is theirs.
// Both are made from the system's random source the first time the player
// takes part, and kept in the store; the key leaves the game only inside a
// run sent to the board.
#include <string>
#include <string_view>

#include "platform/prefs.h"

namespace snipnet {

inline constexpr size_t kPlayerIdDigits = 32;   // lowercase hexadecimal
inline constexpr size_t kPlayerKeyDigits = 64;

struct BoardIdentity {
  std::string player;
  std::string key;
};

bool IsPlayerId(std::string_view text);
bool IsPlayerKey(std::string_view text);

// The stored identity; where there is none, or a damaged one, a new one is
// made and stored first (id and key together).
BoardIdentity EnsureBoardIdentity(PrefStore& prefs);

}  // namespace snipnet
