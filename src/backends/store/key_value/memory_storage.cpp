/*
 * Keeps items in a sorted map and counts the bytes of keys and values afresh at each write.
 */
#include "backends/store/key_value/memory_storage.h"

namespace snipnet {

std::optional<std::string> MemoryStorage::Get(const std::string& key) const {
  const auto it = items_.find(key);
  if (it == items_.end()) return std::nullopt;
  return it->second;
}

size_t MemoryStorage::Used() const {
  size_t used = 0;
  for (const auto& [key, value] : items_) used += key.size() + value.size();
  return used;
}

bool MemoryStorage::Set(const std::string& key, const std::string& value) {
  const auto it = items_.find(key);
  const size_t before = it == items_.end() ? 0 : key.size() + it->second.size();
  // A replaced entry gives its bytes back first: at capacity 10, changing "ab" from 4 bytes to 8
  // gives 6 - 6 + 2 + 8 = 10, which still fits.
  if (Used() - before + key.size() + value.size() > capacity_) return false;
  items_[key] = value;
  return true;
}

std::vector<std::string> MemoryStorage::KeysWithPrefix(const std::string& prefix) const {
  std::vector<std::string> keys;
  // Matching keys are neighbours in sorted order, so the first mismatch ends the walk.
  for (auto it = items_.lower_bound(prefix); it != items_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
       ++it)
    keys.push_back(it->first);
  return keys;
}

}  // namespace snipnet
