/*
 * Looks up the key's row and clamps the stored int: with a range of 0 to 100, -1 reads as 0.
 */
#include "keys/reachable_values.h"

#include <algorithm>

#include "keys/pref_keys.h"

namespace snipnet {

int ReadReachable(const PrefStore& prefs, const char* key) {
  const int stored = prefs.GetInt(key);
  const pref_keys::StoredKey* row = pref_keys::FindRow(pref_keys::kStoredKeys, key);
  return row && row->reachLimited ? std::clamp(stored, row->lowest, row->highest) : stored;
}

}  // namespace snipnet
