#include "backends/store/sqlite/sqlite_pref_store.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/store_database.h"
#include "backends/store/sqlite/store_error.h"
#include "backends/store/sqlite/store_reopener.h"

namespace snipnet {
namespace {

// A row is its three values and a header of a few bytes: one longer than
// three of the longest values is never loaded.
constexpr int64_t kLongestStoredRow = 3 * SqlitePrefStore::kLongestStoredBytes + 64;

constexpr std::string_view kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

std::optional<PrefType> ParseType(std::string_view name) {
  for (PrefType type : {PrefType::Int, PrefType::Float, PrefType::String}) {
    if (name == PrefTypeName(type)) return type;
  }
  return std::nullopt;
}

// Reads the value in `column` as `type`. Ints are kept as INTEGER, floats as
// REAL (a float widens to a double exactly, so it narrows back unchanged) and
// strings as TEXT; SQLite keeps a NaN as NULL, so a NULL float reads as NaN.
PrefValue DecodeValue(const Statement& row, int column, PrefType type) {
  switch (type) {
    case PrefType::Int: {
      const int64_t wide = row.Int64(column);
      return {static_cast<int>(std::clamp<int64_t>(wide, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()))};
    }
    case PrefType::Float:
      if (row.Kind(column) == ColumnKind::Null) return {std::numeric_limits<float>::quiet_NaN()};
      return {static_cast<float>(row.Real(column))};
    case PrefType::String:
      return {row.Text(column)};
  }
  return {std::string()};
}

bool TooLong(const Statement& row, int column) {
  const ColumnKind kind = row.Kind(column);
  return (kind == ColumnKind::Text || kind == ColumnKind::Blob) &&
         row.Bytes(column) > SqlitePrefStore::kLongestStoredBytes;
}

}  // namespace

std::map<std::string, PrefValue> ReadStoredPrefs(Database& database, SkippedRows* skipped) {
  std::map<std::string, PrefValue> all;
  int tooLong = 0;
  // A huge row is never loaded (a 512 MB one made each start-up, and each
  // write after it, crawl); one within the bound is loaded and its values measured.
  SkippedRows found = ReadEachRow(database, "prefs", {"key", "type", "value"}, kLongestStoredRow,
                                  [&](const Statement& row) {
                                    if (TooLong(row, 0) || TooLong(row, 1) || TooLong(row, 2)) {
                                      ++tooLong;
                                      return;
                                    }
                                    if (const auto type = ParseType(row.Text(1))) {
                                      all.emplace(row.Text(0), DecodeValue(row, 2, *type));
                                    }
                                  });
  found.tooLong += tooLong;
  if (skipped) *skipped = found;
  return all;
}

void WriteStoredPrefs(Database& database, const PrefChanges& changes) {
  for (const auto& [key, value] : changes) {
    if (!value) {
      auto remove = database.Use("DELETE FROM prefs WHERE key = ?1");
      remove->Bind(1, key);
      remove->Step();
      continue;
    }
    auto upsert = database.Use(kUpsert);
    upsert->Bind(1, key);
    upsert->Bind(2, std::string_view(PrefTypeName(value->type())));
    switch (value->type()) {
      case PrefType::Int: upsert->Bind(3, static_cast<int64_t>(std::get<int>(value->value))); break;
      case PrefType::Float: upsert->Bind(3, static_cast<double>(std::get<float>(value->value))); break;
      case PrefType::String: upsert->Bind(3, std::string_view(std::get<std::string>(value->value))); break;
    }
    upsert->Step();
  }
}

SqlitePrefStore::SqlitePrefStore(std::shared_ptr<Database> database, std::ostream& errors)
    : PrefStore(ReadAndReport(*database, errors)), database_(std::move(database)) {}

SqlitePrefStore::~SqlitePrefStore() = default;

std::map<std::string, PrefValue> SqlitePrefStore::ReadAndReport(Database& database, std::ostream& errors) {
  SkippedRows skipped;
  auto values = ReadStoredPrefs(database, &skipped);
  if (skipped.tooLong > 0) {
    errors << "Snipnet: " << skipped.tooLong << (skipped.tooLong == 1 ? " value" : " values")
           << " in the preference store " << database.path() << " longer than " << (kLongestStoredBytes >> 20)
           << " MB left out: the game reads them as missing, and they stay in the file until the game sets them\n";
  }
  if (skipped.unreadable > 0) {
    errors << "Snipnet: " << skipped.unreadable << (skipped.unreadable == 1 ? " row" : " rows")
           << " in the preference store " << database.path() << " that could not be read (" << skipped.firstProblem
           << ") left out: the game reads what they held as missing\n";
  }
  return values;
}

void SqlitePrefStore::Write(const PrefChanges& changes) {
  Transaction transaction(*database_);
  WriteStoredPrefs(*database_, changes);
  transaction.Commit();
}

std::optional<std::map<std::string, PrefValue>> SqlitePrefStore::ReadKept() {
  try {
    return ReadStoredPrefs(*database_);
  } catch (const StoreError&) {
    return std::nullopt;
  }
}

void SqlitePrefStore::TakeReopenedStore() {
  if (!database_->refusedUntilUnlocked()) return;
  if (!reopener_) {
    // The quick try runs here and reads this connection; the judging runs
    // on the reopener's thread with a connection of its own.
    reopener_ = std::make_unique<StoreReopener>([database = database_.get()] { return ReopenIfUnchanged(*database); },
                                                [path = database_->path()] { return ReopenAfterJudging(path); });
  }
  if (auto reopened = reopener_->Poll()) {
    database_->ReplaceWith(std::move(*reopened));  // for the reminders too, which share it
    reopener_.reset();
  }
}

void SqlitePrefStore::FinishReopening() {
  if (reopener_) reopener_->Wait();
}

std::optional<std::string> SqlitePrefStore::Keep(const PrefChanges& changes) {
  TakeReopenedStore();  // once another program's lock has gone
  if (const auto refusal = database_->writeRefusal()) return refusal;
  try {
    Write(changes);
    return std::nullopt;
  } catch (const StoreError& error) {
    if (!error.IsFull()) return error.reason();
  }
  // The log may be what fills the disk: folded into the file and emptied, it
  // gives its space back, and the write is tried once more.
  try {
    database_->CheckpointLog();
    Write(changes);
    return std::nullopt;
  } catch (const StoreError& error) {
    return error.reason();
  }
}

}  // namespace snipnet
