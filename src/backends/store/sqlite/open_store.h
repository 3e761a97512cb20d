#pragma once
// What the app calls to get its preference store and reminder scheduler.
#include <memory>
#include <ostream>
#include <string>

#include "backends/store/sqlite/sqlite_reminder_scheduler.h"
#include "platform/store_services.h"

namespace snipnet {

// The SQLite scheduler itself, so the delivery run can also take due reminders.
using OpenedStore = StoreServices<SqliteReminderScheduler>;

// Both share one connection to the database at `path`; ":memory:" keeps
// nothing. A damaged file or an unusable folder is reported on `errors` (one
// line) and the game goes on: see OpenStoreDatabase, which also names the one
// refusal (ForeignStoreFile). Afterwards a write that cannot be committed
// (disk full, say) stays in memory and is reported by the store: see PrefStore.
OpenedStore OpenStore(const std::string& path, std::ostream& errors);

// The store a game plays with: as OpenStore, with the lease that lets one
// copy of the game at a time write it (see FileStoreLease), taken first so
// that the holder reads what the last holder left.
OpenedStore OpenPlayedStore(const std::string& path, std::ostream& errors);

// The store file inside the per-user data folder.
std::string DefaultStorePath(const std::string& userDataFolder);

}  // namespace snipnet
