#pragma once
// The preference store kept in the prefs table of the store database. Its
// values are read once, when it is made; each hand-over of changes is one
// transaction, committed before the write that made it returns. A full disk
// gets one more try after the log has given its space back; a store that was
// read-only because another program held it is written again once the lock
// goes.
#include <memory>

#include "platform/prefs.h"

namespace snipnet {

class Database;

class SqlitePrefStore final : public PrefStore {
 public:
  // Throws StoreError when the prefs table cannot be read.
  explicit SqlitePrefStore(std::shared_ptr<Database> database);

 protected:
  std::optional<std::string> Keep(const PrefChanges& changes) override;

 private:
  void Write(const PrefChanges& changes);  // throws StoreError
  std::shared_ptr<Database> database_;
};

// Every row of the prefs table whose type is known, as the store reads it.
std::map<std::string, PrefValue> ReadStoredPrefs(Database& database);

}  // namespace snipnet
