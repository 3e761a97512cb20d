/*
 * Keeps preferences as rows of one SQLite table, each with a key, the name of its type and the
 * value. Reads query the table each time, and a write upserts or deletes a single row. The typed
 * getters go through Read, which pairs the value with its type, and fall back to their default
 * when that type is not the one asked for.
 */
#include "platform/store/sqlite_pref_store.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/store/database.h"

namespace snipnet {
namespace {

// The conflict clause relies on `key` being unique in the table. Type and value are replaced
// together, so a key set first as an int and then as a string never pairs the old type with the
// new value.
constexpr std::string_view kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// An unknown type name gives nothing: Read then reports the key as missing, and All leaves it out.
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
      // The column holds 64 bits, so a value outside int is clamped, not wrapped: 3000000000 reads
      // as 2147483647.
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

SqlitePrefStore::SqlitePrefStore(std::shared_ptr<Database> database) : database_(std::move(database)) {}

std::optional<PrefValue> SqlitePrefStore::Read(const std::string& key) const {
  auto query = database_->Use("SELECT type, value FROM prefs WHERE key = ?1");
  query->Bind(1, key);
  if (!query->Step()) return std::nullopt;
  const auto type = ParseType(query->Text(0));
  if (!type) return std::nullopt;
  return DecodeValue(*query, 1, *type);
}

// Looks only for the row and not at its type, so it can be true for a key whose typed getter gives
// the default.
bool SqlitePrefStore::HasKey(const std::string& key) const {
  auto query = database_->Use("SELECT 1 FROM prefs WHERE key = ?1");
  query->Bind(1, key);
  return query->Step();
}

int SqlitePrefStore::GetInt(const std::string& key) const {
  const auto stored = Read(key);
  // `value` points into `stored`, which has to stay alive until the return. No conversion is made:
  // a float 2.5 reads as 0 here, not 2.
  const int* value = stored ? std::get_if<int>(&stored->value) : nullptr;
  return value != nullptr ? *value : 0;
}

float SqlitePrefStore::GetFloat(const std::string& key) const {
  const auto stored = Read(key);
  const float* value = stored ? std::get_if<float>(&stored->value) : nullptr;
  return value != nullptr ? *value : 0.0f;
}

std::string SqlitePrefStore::GetString(const std::string& key) const {
  const auto stored = Read(key);
  const std::string* value = stored ? std::get_if<std::string>(&stored->value) : nullptr;
  return value != nullptr ? *value : std::string();
}

void SqlitePrefStore::SetInt(const std::string& key, int value) {
  auto upsert = database_->Use(kUpsert);
  upsert->Bind(1, key);
  upsert->Bind(2, std::string_view(PrefTypeName(PrefType::Int)));
  upsert->Bind(3, static_cast<int64_t>(value));
  upsert->Step();
}

void SqlitePrefStore::SetFloat(const std::string& key, float value) {
  auto upsert = database_->Use(kUpsert);
  upsert->Bind(1, key);
  upsert->Bind(2, std::string_view(PrefTypeName(PrefType::Float)));
  upsert->Bind(3, static_cast<double>(value));
  upsert->Step();
}

void SqlitePrefStore::SetString(const std::string& key, const std::string& value) {
  auto upsert = database_->Use(kUpsert);
  upsert->Bind(1, key);
  upsert->Bind(2, std::string_view(PrefTypeName(PrefType::String)));
  upsert->Bind(3, std::string_view(value));
  upsert->Step();
}

// Deleting a key that has no row matches nothing and leaves the table as it was.
void SqlitePrefStore::DeleteKey(const std::string& key) {
  auto remove = database_->Use("DELETE FROM prefs WHERE key = ?1");
  remove->Bind(1, key);
  remove->Step();
}

std::map<std::string, PrefValue> SqlitePrefStore::All() const {
  std::map<std::string, PrefValue> all;
  auto query = database_->Use("SELECT key, type, value FROM prefs");
  while (query->Step()) {
    // The key comes first in this query, so type and value sit one column further along than in
    // Read.
    if (const auto type = ParseType(query->Text(1))) {
      all.emplace(query->Text(0), DecodeValue(*query, 2, *type));
    }
  }
  return all;
}

}  // namespace snipnet
