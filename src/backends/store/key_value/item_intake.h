#pragma once
// The preference item taken in as the store reads it, at the start of a
// session and whenever it is read afresh: an item this version does not write
// is met before anything is written over it, with one line on `errors`, as
// the desktop meets its store file.
// - A damaged item (not JSON, not an object, a key given twice) is copied to
//   "snipnet.prefs.corrupt-N" and removed: a fresh store starts.
// - An item with wrongly shaped entries is copied the same way, then stored
//   without them: the store plays with the entries that read.
// - Where the copy is refused, the item stays as it is and every write is
//   refused: nothing of it is lost.
// - A newer layout's item is played with and never written.
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "backends/store/key_value/key_value_storage.h"
#include "platform/prefs.h"

namespace snipnet {

inline constexpr const char* kPrefsItem = "snipnet.prefs";
inline constexpr const char* kNothingSaved = "nothing will be saved this session";

struct ItemIntake {
  std::map<std::string, PrefValue> values;  // what the store plays with
  std::string kept;                         // the item as the store writes on from
  std::optional<std::string> refusal;       // why every write is refused, if it is
};

// `where` names the storage in the line said.
ItemIntake TakeInItem(KeyValueStorage& storage, const std::string& where, std::ostream& errors);

}  // namespace snipnet
