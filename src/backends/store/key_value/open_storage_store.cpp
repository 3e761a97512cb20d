/*
 * Tries one throwaway write to learn whether the storage keeps anything, reports a refusal in one
 * line on `errors`, then builds the preference store and the reminder scheduler over the same
 * shared storage either way.
 */
#include "backends/store/key_value/open_storage_store.h"

#include "backends/store/key_value/storage_pref_store.h"
#include "backends/store/key_value/stored_item.h"

namespace snipnet {

StoreServices<StorageReminderScheduler> OpenStorageStore(std::shared_ptr<KeyValueStorage> storage,
                                                         const std::string& where, std::ostream& errors) {
  // Found now rather than at the first set: a storage that keeps nothing.
  const std::string probe = "snipnet.~writable";
  const bool writable = storage->Set(probe, "1");
  if (writable) {
    storage->Remove(probe);
  } else {
    const auto item = storage->Get(StoragePrefStore::kItem);
    // A newer layout, or an item with some wrongly shaped entries, still counts as progress; a
    // missing or Damaged one does not.
    const bool holdsProgress = item && ReadStoredItem(item).kind != StoredItem::Kind::Damaged;
    errors << "Snipnet: cannot keep preferences at " << where << " (it refuses to store anything); "
           << (holdsProgress ? "playing with the progress stored there, but " : "using an in-memory store, so ")
           << kNothingSaved << "\n";
  }
  return {std::make_unique<StoragePrefStore>(storage, where, errors),
          std::make_unique<StorageReminderScheduler>(storage)};
}

}  // namespace snipnet
