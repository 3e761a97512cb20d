#include "backends/store/sqlite/sqlite_pref_store.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/store_database.h"
#include "backends/store/sqlite/store_error.h"

namespace snipnet {
namespace {

constexpr const char* kColumnNames[] = {"key", "type", "value"};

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

}  // namespace

std::map<std::string, PrefValue> ReadStoredPrefs(Database& database, int* leftOut) {
  // Sizes first, from the rows' headers: a huge value is never loaded (a
  // 512 MB one made each start-up, and each write after it, crawl).
  std::vector<int64_t> rows;
  int tooLong = 0;
  {
    auto list = database.Use("SELECT rowid, typeof(key), typeof(type), typeof(value) FROM prefs");
    while (list->Step()) {
      const int64_t rowid = list->Int64(0);
      bool fits = true;
      for (int column = 1; column <= 3 && fits; ++column) {
        const std::string kind = list->Text(column);
        if (kind != "text" && kind != "blob") continue;
        fits = database.StoredBytes("prefs", kColumnNames[column - 1], rowid) <= SqlitePrefStore::kLongestStoredBytes;
      }
      if (fits) rows.push_back(rowid);
      else ++tooLong;
    }
  }
  std::map<std::string, PrefValue> all;
  for (const int64_t rowid : rows) {
    auto row = database.Use("SELECT key, type, value FROM prefs WHERE rowid = ?1");
    row->Bind(1, rowid);
    if (!row->Step()) continue;
    if (const auto type = ParseType(row->Text(1))) all.emplace(row->Text(0), DecodeValue(*row, 2, *type));
  }
  if (leftOut) *leftOut = tooLong;
  return all;
}

SqlitePrefStore::SqlitePrefStore(std::shared_ptr<Database> database, std::ostream& errors)
    : PrefStore(ReadAndReport(*database, errors)), database_(std::move(database)) {}

std::map<std::string, PrefValue> SqlitePrefStore::ReadAndReport(Database& database, std::ostream& errors) {
  int tooLong = 0;
  auto values = ReadStoredPrefs(database, &tooLong);
  if (tooLong > 0) {
    errors << "Snipnet: " << tooLong << (tooLong == 1 ? " value" : " values") << " in the preference store "
           << database.path() << " longer than " << (kLongestStoredBytes >> 20)
           << " MB left out: the game reads them as missing, and they stay in the file until the game sets them\n";
  }
  return values;
}

void SqlitePrefStore::Write(const PrefChanges& changes) {
  Transaction transaction(*database_);
  for (const auto& [key, value] : changes) {
    if (!value) {
      auto remove = database_->Use("DELETE FROM prefs WHERE key = ?1");
      remove->Bind(1, key);
      remove->Step();
      continue;
    }
    auto upsert = database_->Use(kUpsert);
    upsert->Bind(1, key);
    upsert->Bind(2, std::string_view(PrefTypeName(value->type())));
    switch (value->type()) {
      case PrefType::Int: upsert->Bind(3, static_cast<int64_t>(std::get<int>(value->value))); break;
      case PrefType::Float: upsert->Bind(3, static_cast<double>(std::get<float>(value->value))); break;
      case PrefType::String: upsert->Bind(3, std::string_view(std::get<std::string>(value->value))); break;
    }
    upsert->Step();
  }
  transaction.Commit();
}

std::optional<std::map<std::string, PrefValue>> SqlitePrefStore::ReadKept() {
  try {
    return ReadStoredPrefs(*database_);
  } catch (const StoreError&) {
    return std::nullopt;
  }
}

std::optional<std::string> SqlitePrefStore::Keep(const PrefChanges& changes) {
  ReopenForWriting(*database_);  // once another program's lock has gone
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
