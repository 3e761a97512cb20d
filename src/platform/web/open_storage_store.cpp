/*
 * Tests a storage with one write, reports a refusal, and builds the preference store and the
 * reminder scheduler on that same storage. Both are returned even after a refusal.
 */
#include "platform/web/open_storage_store.h"

#include "platform/web/storage_pref_store.h"

namespace snipnet {

OpenedStorageStore OpenStorageStore(std::shared_ptr<KeyValueStorage> storage, const std::string& where,
                                    std::ostream& errors) {
  // Found now rather than at the first set: a storage that keeps nothing.
  const std::string probe = "snipnet.~writable";
  if (storage->Set(probe, "1")) {
    storage->Remove(probe);
  } else {
    // Reading can still work where writing is refused. This tests that the item exists, not that
    // its text decodes.
    const bool holdsProgress = storage->Get(StoragePrefStore::kItem).has_value();
    errors << "Snipnet: cannot keep preferences at " << where << " (it refuses to store anything); "
           << (holdsProgress ? "playing with the progress stored there, but " : "using an in-memory store, so ")
           << "nothing will be saved this session\n";
  }
  return {std::make_unique<StoragePrefStore>(storage), std::make_unique<StorageReminderScheduler>(storage)};
}

}  // namespace snipnet
