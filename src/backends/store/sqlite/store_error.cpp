/*
 * Sorts a failed SQLite call by its result code, so callers can branch on the kind of failure and
 * show a short reason apart from the full message in what().
 */
#include "backends/store/sqlite/store_error.h"

#include <sqlite3.h>

namespace snipnet {

StoreError::StoreError(int sqliteCode, const std::string& message)
    : std::runtime_error(message), sqliteCode_(sqliteCode) {}

bool StoreError::IsDamage() const {
  // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 517 &
  // 0xff = 5, SQLITE_BUSY.
  const int primary = sqliteCode_ & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool StoreError::IsLock() const {
  const int primary = sqliteCode_ & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool StoreError::IsFull() const { return (sqliteCode_ & 0xff) == SQLITE_FULL; }

bool StoreError::IsTooBig() const { return (sqliteCode_ & 0xff) == SQLITE_TOOBIG; }

std::string StoreError::reason() const {
  switch (sqliteCode_ & 0xff) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program is using the store";
    case SQLITE_READONLY: return "the store is read-only";
    case SQLITE_IOERR: return "the disk cannot be written";
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return "the store file cannot be opened";
    // Damage and too-big codes also end here, in SQLite's own wording.
    default: return sqlite3_errstr(sqliteCode_);
  }
}

}  // namespace snipnet
