#include "backends/store/sqlite/row_reader.h"

#include <optional>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/store_error.h"

namespace snipnet {
namespace {

// The name the table's rowid answers to, or nothing when it has no rowid or
// its own columns take every such name. Nothing either for a table that is not there.
std::optional<std::string> RowidName(Database& database, const char* table, bool& exists) {
  {
    auto list = database.Use("SELECT wr FROM pragma_table_list(?1) WHERE schema = 'main'");
    list->Bind(1, std::string_view(table));
    exists = list->Step();
    if (!exists || list->Int64(0) != 0) return std::nullopt;
  }
  auto taken = database.Use("SELECT 1 FROM pragma_table_xinfo(?1) WHERE lower(name) = ?2");
  for (const char* name : {"rowid", "_rowid_", "oid"}) {
    taken->Bind(1, std::string_view(table));
    taken->Bind(2, std::string_view(name));
    const bool used = taken->Step();
    taken->Reset();
    if (!used) return name;
  }
  return std::nullopt;
}

// The connection's bound on loaded values while rows are read.
class LoadBound {
 public:
  LoadBound(Database& database, int64_t bytes) : database_(database), previous_(database.BoundLoadedBytes(bytes)) {}
  ~LoadBound() { database_.BoundLoadedBytes(previous_); }
  LoadBound(const LoadBound&) = delete;
  LoadBound& operator=(const LoadBound&) = delete;

 private:
  Database& database_;
  int64_t previous_;
};

void Count(SkippedRows& skipped, const StoreError& error) {
  if (error.IsTooBig()) {
    ++skipped.tooLong;
    return;
  }
  if (!error.IsDamage()) throw error;
  if (skipped.unreadable++ == 0) skipped.firstProblem = error.reason();
}

}  // namespace

SkippedRows ReadEachRow(Database& database, const char* table, std::initializer_list<const char*> columns,
                        int64_t longestRow, const std::function<void(const Statement&)>& row) {
  bool exists = false;
  const std::optional<std::string> rowid = RowidName(database, table, exists);
  if (!exists) return {};
  std::string select = "SELECT ";
  for (const char* column : columns) select += std::string(column) + ", ";
  select += (rowid ? *rowid : "NULL") + " FROM " + table + " LIMIT -1 OFFSET ?1";
  const int rowidColumn = static_cast<int>(columns.size());
  int64_t rows = 0;
  {
    // Counting walks the table's pages without decoding a record.
    auto count = database.Use("SELECT count(*) FROM " + std::string(table));
    if (count->Step()) rows = count->Int64(0);
  }
  const LoadBound bound(database, longestRow);
  SkippedRows skipped;
  // A failed row ends its statement: the next one starts past it. Rows an
  // OFFSET passes over are stepped over in the table's order, never decoded.
  for (int64_t next = 0; next < rows;) {
    auto scan = database.Use(select);
    scan->Bind(1, next);
    for (;;) {
      bool found = false;
      try {
        found = scan->Step();
      } catch (const StoreError& error) {
        Count(skipped, error);
        ++next;
        break;
      }
      if (!found) return skipped;
      ++next;
      if (rowid) {
        if (auto damage = database.RowDamage(table, *columns.begin(), scan->Int64(rowidColumn))) {
          Count(skipped, *damage);
          continue;
        }
      }
      row(*scan);
    }
  }
  return skipped;
}

}  // namespace snipnet
