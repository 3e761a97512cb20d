#pragma once
// The preference store kept in the prefs table of the store database. Its
// values are read once, when it is made; each hand-over of changes is one
// transaction, committed before the write that made it returns. A full disk
// gets one more try after the log has given its space back; a store that was
// read-only because another program held it is written again once the lock
// goes.
#include <cstdint>
#include <memory>
#include <ostream>

#include "platform/prefs.h"

namespace snipnet {

class Database;

class SqlitePrefStore final : public PrefStore {
 public:
  // Longest key, type or value read, in bytes (the game's own are a few
  // dozen). A stored row with a longer one is left out, unread, and counted
  // on `errors` (one line); it stays in the file until the game sets its key.
  static constexpr int64_t kLongestStoredBytes = 1 << 20;

  // Throws StoreError when the prefs table cannot be read.
  SqlitePrefStore(std::shared_ptr<Database> database, std::ostream& errors);

 protected:
  std::optional<std::string> Keep(const PrefChanges& changes) override;
  std::optional<std::map<std::string, PrefValue>> ReadKept() override;

 private:
  static std::map<std::string, PrefValue> ReadAndReport(Database& database, std::ostream& errors);
  void Write(const PrefChanges& changes);  // throws StoreError
  std::shared_ptr<Database> database_;
};

// Every row of the prefs table whose type is known, as the store reads it;
// `leftOut`, when given, gets the number of rows left out for their size.
std::map<std::string, PrefValue> ReadStoredPrefs(Database& database, int* leftOut = nullptr);

}  // namespace snipnet
