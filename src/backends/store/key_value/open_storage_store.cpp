#include "backends/store/key_value/open_storage_store.h"

#include "backends/store/key_value/storage_pref_store.h"

namespace snipnet {
namespace {

constexpr const char* kNothingSaved = "nothing will be saved this session";

// A damaged item is copied aside before a fresh store may write over it, and
// said as a damaged store file is on the desktop. When the copy is refused the
// item stays as it is and nothing is written: what the store refuses.
std::optional<std::string> SetAsideIfDamaged(KeyValueStorage& storage, const std::string& where,
                                             std::ostream& errors) {
  const auto text = storage.Get(StoragePrefStore::kItem);
  if (!text) return std::nullopt;
  const auto damage = FindItemDamage(*text);
  if (!damage) return std::nullopt;
  const std::string item = std::string(StoragePrefStore::kItem) + " in " + where;
  if (const auto aside = SetDamagedItemAside(storage)) {
    errors << "Snipnet: the preference store " << item << " was unreadable (" << *damage << "); moved it to "
           << *aside << " and started a fresh store\n";
    return std::nullopt;
  }
  errors << "Snipnet: cannot keep preferences at " << item << " (it is unreadable: " << *damage
         << ", and it could not be copied aside); using an in-memory store, so " << kNothingSaved << "\n";
  return "the store is damaged";
}

}  // namespace

StoreServices<StorageReminderScheduler> OpenStorageStore(std::shared_ptr<KeyValueStorage> storage,
                                                         const std::string& where, std::ostream& errors) {
  // Found now rather than at the first set: a storage that keeps nothing.
  const std::string probe = "snipnet.~writable";
  const bool writable = storage->Set(probe, "1");
  if (writable) {
    storage->Remove(probe);
  } else {
    const auto item = storage->Get(StoragePrefStore::kItem);
    const bool holdsProgress = item && !FindItemDamage(*item);
    errors << "Snipnet: cannot keep preferences at " << where << " (it refuses to store anything); "
           << (holdsProgress ? "playing with the progress stored there, but " : "using an in-memory store, so ")
           << kNothingSaved << "\n";
  }
  std::optional<std::string> refusal = SetAsideIfDamaged(*storage, where, errors);
  return {std::make_unique<StoragePrefStore>(storage, std::move(refusal)),
          std::make_unique<StorageReminderScheduler>(storage)};
}

}  // namespace snipnet
