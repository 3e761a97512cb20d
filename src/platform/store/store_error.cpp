/*
 * Carries the SQLite result code with the message, so callers can tell a damaged file from other
 * failures.
 */
#include "platform/store/store_error.h"

#include <sqlite3.h>

namespace snipnet {

StoreError::StoreError(int sqliteCode, const std::string& message)
    : std::runtime_error(message), sqliteCode_(sqliteCode) {}

bool StoreError::IsDamage() const {
  // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = sqliteCode_ & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace snipnet
