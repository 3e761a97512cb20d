#pragma once
// What the app calls to get its preference store and reminder scheduler.
#include <memory>
#include <ostream>
#include <string>

#include "platform/prefs.h"
#include "platform/store/sqlite_reminder_scheduler.h"

namespace snipnet {

struct OpenedStore {
  std::unique_ptr<PrefStore> prefs;
  // The concrete scheduler, so the delivery run can also take due reminders.
  std::unique_ptr<SqliteReminderScheduler> reminders;
};

// Both share one connection to the database at `path`; ":memory:" keeps
// nothing. A damaged file or an unusable folder is reported on `errors` (one
// line) and the game goes on: see OpenStoreDatabase. Afterwards a set, delete
// or schedule that cannot be committed (disk full, say) throws StoreError.
OpenedStore OpenStore(const std::string& path, std::ostream& errors);

// The store file inside the per-user data folder.
std::string DefaultStorePath(const std::string& userDataFolder);

}  // namespace snipnet
