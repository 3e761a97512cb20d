#pragma once
// A KeyValueStorage held in memory: what the game keeps when the browser's
// storage cannot be used, and the stand-in storage of tests. It can be told to
// refuse writes past a size, as a full localStorage does.
#include <cstddef>
#include <limits>
#include <map>

#include "backends/store/key_value/key_value_storage.h"

namespace snipnet {

class MemoryStorage : public KeyValueStorage {
 public:
  static constexpr size_t kUnlimited = std::numeric_limits<size_t>::max();
  explicit MemoryStorage(size_t capacityBytes = kUnlimited) : capacity_(capacityBytes) {}
  std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value) override;  // false past the capacity
  void Remove(const std::string& key) override { items_.erase(key); }
  std::vector<std::string> KeysWithPrefix(const std::string& prefix) const override;

  const std::map<std::string, std::string>& items() const { return items_; }

 private:
  size_t Used() const;
  size_t capacity_;
  std::map<std::string, std::string> items_;
};

}  // namespace snipnet
