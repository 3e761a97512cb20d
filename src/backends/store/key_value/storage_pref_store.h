#pragma once
// The preference store on a text key-value storage (localStorage on the page):
// every value in one item, "snipnet.prefs", a JSON object of
// {"key": {"type": "int" | "float" | "string", "value": ...}}. One item makes
// each group of writes one storage write, kept whole or not at all. A storage
// that refuses the write (full, a private window, switched off) leaves the
// values in memory with the reason, which the game shows; the next write tries again.
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "backends/store/key_value/item_intake.h"
#include "backends/store/key_value/key_value_storage.h"
#include "platform/prefs.h"

namespace snipnet {

class StoragePrefStore final : public PrefStore {
 public:
  static constexpr const char* kItem = kPrefsItem;
  // Reads what the storage holds, as TakeInItem takes it in (an entry a later
  // version adds, which this one cannot read, counts as missing and stays in
  // the item as it is until its key is set); reading it afresh does the same.
  // `where` names the storage in the lines said on `errors`, which outlives the store.
  StoragePrefStore(std::shared_ptr<KeyValueStorage> storage, std::string where, std::ostream& errors);

 protected:
  std::optional<std::string> Keep(const PrefChanges& changes) override;
  std::optional<std::map<std::string, PrefValue>> ReadKept() override;

 private:
  StoragePrefStore(std::shared_ptr<KeyValueStorage> storage, std::string where, std::ostream& errors,
                   ItemIntake intake);

  std::shared_ptr<KeyValueStorage> storage_;
  std::string where_;
  std::ostream& errors_;
  std::string storedItem_;  // the item as stored, entries a later version adds included
  std::optional<std::string> refusal_;
};

// The stored text of a set of values.
std::string EncodePrefValues(const std::map<std::string, PrefValue>& values);

}  // namespace snipnet
