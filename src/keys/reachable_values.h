#pragma once
// The values the game itself can write under its counting keys. A stored
// value outside them (an edited store, a failed legacy decode) reads as the
// nearest value the game could have written; the store keeps what it holds
// until the game next writes that key.
#include "platform/prefs.h"

namespace snipnet {

// The stored int under `key`, clamped to the reachable range of its row in
// keys/pref_keys.h ("Level" 0..100, "Experience" 0..25750, money, records and
// statistics 0 up). Keys without one read as they are stored.
int ReadReachable(const PrefStore& prefs, const char* key);

}  // namespace snipnet
