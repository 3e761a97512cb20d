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

#include "platform/prefs.h"
#include "platform/web/key_value_storage.h"

namespace snipnet {

class StoragePrefStore final : public PrefStore {
 public:
  static constexpr const char* kItem = "snipnet.prefs";
  // Reads what the storage holds; an item that does not read as values, or an
  // entry that does not, counts as missing.
  explicit StoragePrefStore(std::shared_ptr<KeyValueStorage> storage);

 protected:
  std::optional<std::string> Keep(const PrefChanges& changes) override;

 private:
  StoragePrefStore(std::shared_ptr<KeyValueStorage> storage, std::map<std::string, PrefValue> stored);
  std::shared_ptr<KeyValueStorage> storage_;
  std::map<std::string, PrefValue> stored_;  // what the storage holds
};

// The stored text of a set of values and back.
std::string EncodePrefValues(const std::map<std::string, PrefValue>& values);
std::map<std::string, PrefValue> DecodePrefValues(const std::string& text);

}  // namespace snipnet
