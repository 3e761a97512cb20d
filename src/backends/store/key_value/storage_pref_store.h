#pragma once
// The preference store on a text key-value storage (localStorage on the page):
// every value in one item, "snipnet.prefs", a JSON object of
// {"key": {"type": "int" | "float" | "string", "value": ...}}. One item makes
// each group of writes one storage write, kept whole or not at all. A storage
// that refuses the write (full, a private window, switched off) leaves the
// values in memory with the reason, which the game shows; the next write tries again.
#include <memory>
#include <optional>
#include <string>

#include "backends/store/key_value/key_value_storage.h"
#include "platform/prefs.h"

namespace snipnet {

class StoragePrefStore final : public PrefStore {
 public:
  static constexpr const char* kItem = "snipnet.prefs";
  // Reads what the storage holds; an entry that does not read as a value
  // counts as missing, and stays in the item as it is until its key is set.
  // An item that is not a JSON object reads as empty (see SetDamagedItemAside).
  // With a `refusal`, every write is refused with it and the item is never written.
  explicit StoragePrefStore(std::shared_ptr<KeyValueStorage> storage, std::optional<std::string> refusal = {});

 protected:
  std::optional<std::string> Keep(const PrefChanges& changes) override;
  std::optional<std::map<std::string, PrefValue>> ReadKept() override;

 private:
  StoragePrefStore(std::shared_ptr<KeyValueStorage> storage, std::optional<std::string> item,
                   std::optional<std::string> refusal);
  std::shared_ptr<KeyValueStorage> storage_;
  std::string storedItem_;  // the item as the storage holds it, entries the store cannot read included
  std::optional<std::string> refusal_;
};

// The stored text of a set of values and back.
std::string EncodePrefValues(const std::map<std::string, PrefValue>& values);
std::map<std::string, PrefValue> DecodePrefValues(const std::string& text);

// Why the item's text cannot be the store's (it is not JSON, or not an
// object), or nothing when it can.
std::optional<std::string> FindItemDamage(const std::string& text);

// Copies a damaged item to "snipnet.prefs.corrupt-N" (the first N free) and
// removes it, so a fresh store starts without losing it. Returns the key it
// was copied to, or nothing, leaving the item as it is, when the storage
// refused the copy.
std::optional<std::string> SetDamagedItemAside(KeyValueStorage& storage);

}  // namespace snipnet
