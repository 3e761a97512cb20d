#pragma once
// The preference store kept in the prefs table of the store database. Its
// values are read once, when it is made; each hand-over of changes is one
// transaction, committed before the write that made it returns. A full disk
// gets one more try after the log has given its space back; a store that was
// read-only because another program held it is written again once the lock
// goes, without a hand-over ever waiting for that (see StoreReopener).
#include <cstdint>
#include <memory>
#include <ostream>

#include "backends/store/sqlite/row_reader.h"
#include "platform/prefs.h"

namespace snipnet {

class Database;
class StoreReopener;

class SqlitePrefStore final : public PrefStore {
 public:
  // Longest key, type or value read, in bytes (the game's own are a few
  // dozen). A stored row with a longer one is left out, unread, and counted
  // on `errors` (one line); it stays in the file until the game sets its key.
  static constexpr int64_t kLongestStoredBytes = 1 << 20;

  // Throws StoreError when the prefs table cannot be read. A row that does
  // not read is left out and counted on `errors` (one line).
  SqlitePrefStore(std::shared_ptr<Database> database, std::ostream& errors);
  ~SqlitePrefStore() override;

  // Waits for a judging of the store begun by an earlier hand-over (see
  // StoreReopener) to end; the next hand-over takes its outcome. A frame
  // never calls it.
  void FinishReopening();

 protected:
  std::optional<std::string> Keep(const PrefChanges& changes) override;
  std::optional<std::map<std::string, PrefValue>> ReadKept() override;

 private:
  static std::map<std::string, PrefValue> ReadAndReport(Database& database, std::ostream& errors);
  void TakeReopenedStore();
  void Write(const PrefChanges& changes);  // throws StoreError
  std::shared_ptr<Database> database_;
  std::unique_ptr<StoreReopener> reopener_;  // while the store waits for another program's lock
};

// Every row of the prefs table whose type is known, as the store reads it;
// `skipped`, when given, gets the rows left out (for their size, or as they
// did not read).
std::map<std::string, PrefValue> ReadStoredPrefs(Database& database, SkippedRows* skipped = nullptr);

// Sets and deletes `changes` in the prefs table, in the caller's transaction.
// Throws StoreError.
void WriteStoredPrefs(Database& database, const PrefChanges& changes);

}  // namespace snipnet
