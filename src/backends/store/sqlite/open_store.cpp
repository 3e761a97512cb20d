/*
 * Builds the preference store and the reminder scheduler over one shared connection; for a store
 * on disk, the lease is taken before that connection is opened.
 */
#include "backends/store/sqlite/open_store.h"

#include <filesystem>

#include "backends/store/file_lease/file_store_lease.h"
#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/sqlite_pref_store.h"
#include "backends/store/sqlite/store_database.h"

namespace snipnet {

OpenedStore OpenStore(const std::string& path, std::ostream& errors) {
  std::shared_ptr<Database> database = OpenStoreDatabase(path, errors);
  return {std::make_unique<SqlitePrefStore>(database, errors), std::make_unique<SqliteReminderScheduler>(database)};
}

OpenedStore OpenPlayedStore(const std::string& path, std::ostream& errors) {
  // An in-memory database has no file that another copy could write, so it goes without a lease.
  if (path == Database::kInMemoryPath) return OpenStore(path, errors);
  std::unique_ptr<StoreLease> lease = FileStoreLease::Open(path, errors);
  OpenedStore store = OpenStore(path, errors);
  // The returned store owns the lease from here on.
  store.lease = std::move(lease);
  return store;
}

std::string DefaultStorePath(const std::string& userDataFolder) {
  return (std::filesystem::path(userDataFolder) / "prefs.sqlite3").string();
}

}  // namespace snipnet
