/*
 * Passes each call to the real storage until a write is refused, then to a copy in memory. Whether
 * memory_ is set decides the route, and once set it stays set, so the switch happens at most once
 * per object.
 */
#include "platform/web/fallback_storage.h"

namespace snipnet {

FallbackStorage::FallbackStorage(std::unique_ptr<KeyValueStorage> storage, std::string where, std::string prefix,
                                 std::ostream& errors)
    : storage_(std::move(storage)), where_(std::move(where)), prefix_(std::move(prefix)), errors_(errors) {
  // Found now rather than at the first set: a storage that keeps nothing.
  const std::string probe = prefix_ + "~writable";
  if (!storage_->Set(probe, "1")) {
    FallBack("it refuses to store anything");
    return;
  }
  storage_->Remove(probe);
}

void FallbackStorage::FallBack(const std::string& why) {
  errors_ << "Snipnet: cannot keep preferences at " << where_ << " (" << why
          << "); using an in-memory store, so nothing will be saved this session\n";
  memory_ = std::make_unique<MemoryStorage>();
  // Read from storage_ directly, since active() already means the new, empty memory. Keys outside
  // the prefix are not carried over.
  for (const std::string& key : storage_->KeysWithPrefix(prefix_))
    if (auto value = storage_->Get(key)) memory_->Set(key, *value);
}

std::optional<std::string> FallbackStorage::Get(const std::string& key) const { return active().Get(key); }

bool FallbackStorage::Set(const std::string& key, const std::string& value) {
  if (!memory_ && storage_->Set(key, value)) return true;
  // The copy made here still holds the key's old value, if it had one; the Set below replaces it
  // with the refused one.
  if (!memory_) FallBack("it is full or refused a write");
  return memory_->Set(key, value);
}

void FallbackStorage::Remove(const std::string& key) { active().Remove(key); }

std::vector<std::string> FallbackStorage::KeysWithPrefix(const std::string& prefix) const {
  return active().KeysWithPrefix(prefix);
}

}  // namespace snipnet
