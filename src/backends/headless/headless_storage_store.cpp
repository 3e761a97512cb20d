// Headless sessions of the builds without SQLite (the web build): the
// preference store and reminders on an in-memory key-value storage, the same
// store the page keeps in localStorage. Only ":memory:" can be had: a store
// file named here runs without saving, as an unwritable one does.
#include <memory>

#include "backends/headless/headless_services.h"
#include "backends/headless/headless_store.h"
#include "backends/store/key_value/memory_storage.h"
#include "backends/store/key_value/open_storage_store.h"

namespace snipnet {

EngineServices HeadlessServices(const std::string& prefsPath, std::ostream& errors) {
  const bool inMemory = prefsPath == ":memory:";
  auto storage = std::make_shared<MemoryStorage>(inMemory ? MemoryStorage::kUnlimited : 0);
  return HeadlessServicesOver(OpenStorageStore(storage, prefsPath + " (this build keeps no files)", errors));
}

}  // namespace snipnet
