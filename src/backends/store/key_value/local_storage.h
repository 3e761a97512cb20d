#pragma once
// The browser's localStorage as a KeyValueStorage. A browser that has none,
// or denies it (storage switched off), reads as empty and refuses every write.
#include "backends/store/key_value/key_value_storage.h"

namespace snipnet {

class LocalStorage : public KeyValueStorage {
 public:
  std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;
  std::vector<std::string> KeysWithPrefix(const std::string& prefix) const override;
};

}  // namespace snipnet
