#pragma once
// Reading a store table row by row, so that a row SQLite cannot read (a
// damaged record) or will not (one longer than a bound) costs that row alone,
// never the rest of the table. Nothing here depends on the table having a
// rowid: it may have none, or a column named rowid.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace snipnet {

class Database;
class Statement;

struct SkippedRows {
  int unreadable = 0;        // damaged records
  int tooLong = 0;           // rows longer than the bound, never loaded
  std::string firstProblem;  // what SQLite said of the first unreadable one

  SkippedRows& operator+=(const SkippedRows& more) {
    if (unreadable == 0) firstProblem = more.firstProblem;
    unreadable += more.unreadable;
    tooLong += more.tooLong;
    return *this;
  }
};

// Calls `row` with each row of `table` that reads, in the table's own order,
// its `columns` numbered from 0 as given. A row whose record is damaged, or
// longer than `longestRow` bytes, is skipped and counted. A table that is not
// there has no rows. Throws StoreError when the table cannot be read at all.
SkippedRows ReadEachRow(Database& database, const char* table, std::initializer_list<const char*> columns,
                        int64_t longestRow, const std::function<void(const Statement&)>& row);

}  // namespace snipnet
