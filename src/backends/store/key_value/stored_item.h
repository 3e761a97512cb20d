#pragma once
// What the preference item's text is to this version of the game, judged
// before anything is written over it, as the desktop judges its store file.
#include <map>
#include <optional>
#include <string>

#include "platform/prefs.h"

namespace snipnet {

// The storage layout this version writes, as the game keeps it under the
// "version" key (keys/pref_keys.h, which the stores sit below).
inline constexpr const char* kLayoutVersionKey = "version";
inline constexpr int kLayoutVersion = 2;

struct StoredItem {
  enum class Kind {
    Store,         // this version's (or none yet)
    WrongEntries,  // a JSON object of which some entries no version writes
    Newer,         // a newer layout's ("version" above this one's): read, never written
    Damaged,       // not JSON, not an object, or a key given twice: none of it reads
  };
  Kind kind = Kind::Store;
  std::string why;                          // in a few words, for every kind but Store
  std::map<std::string, PrefValue> values;  // the entries that read as values
  std::string kept;                         // the item to write on from: all of it but its wrongly shaped entries
};

StoredItem ReadStoredItem(const std::optional<std::string>& text);

}  // namespace snipnet
