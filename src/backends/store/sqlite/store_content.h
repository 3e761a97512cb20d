#pragma once
// All a store holds, read row by row, so that a store with rows that do not
// read can be replaced by a fresh one holding the rest.
#include <map>
#include <string>
#include <vector>

#include "backends/store/sqlite/row_reader.h"
#include "platform/notifications.h"
#include "platform/prefs.h"

namespace snipnet {

class Database;

struct StoreContent {
  std::map<std::string, PrefValue> prefs;
  std::vector<Reminder> reminders;  // in scheduling order
  SkippedRows skipped;              // over both tables
};

// Throws StoreError when a table cannot be read at all.
StoreContent ReadStoreContent(Database& database);

// Writes `content` into the empty store `database`, all of it or none.
// Throws StoreError.
void WriteStoreContent(Database& database, const StoreContent& content);

}  // namespace snipnet
