/*
 * Creates the store's two tables and judges whether an existing database can hold them. The column
 * arrays describe what SQLite should report for the tables that the CREATE statements make, so a
 * change to either must be matched in the other. The damage check runs SQLite's own integrity test
 * first and then compares the shapes, treating an absent table as acceptable because creation can
 * add it.
 */
#include "platform/store/store_schema.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string_view>

#include "platform/store/database.h"

namespace snipnet {
namespace {

struct ColumnShape {
  std::string_view name;
  std::string_view declaredType;
  bool notNull;
  bool primaryKey;
};

// Listed in declaration order, as SQLite reports them. The key is not marked NOT NULL because
// SQLite does not imply that from PRIMARY KEY here, and a column declared without a type reports
// an empty one.
constexpr std::array kPrefsColumns{
    ColumnShape{"key", "TEXT", false, true},
    ColumnShape{"type", "TEXT", true, false},
    ColumnShape{"value", "", false, false},
};

constexpr std::array kRemindersColumns{
    ColumnShape{"id", "INTEGER", false, true},
    ColumnShape{"due_unix", "INTEGER", true, false},
    ColumnShape{"delay_seconds", "REAL", true, false},
    ColumnShape{"title", "TEXT", true, false},
    ColumnShape{"message", "TEXT", true, false},
    ColumnShape{"color_r", "REAL", false, false},
    ColumnShape{"color_g", "REAL", false, false},
    ColumnShape{"color_b", "REAL", false, false},
    ColumnShape{"color_a", "REAL", false, false},
    ColumnShape{"icon", "TEXT", true, false},
};

// The four-iterator form of std::equal also compares lengths, so "integer" matches "INTEGER" but
// "INT" does not. The casts are needed because tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::optional<std::string> FindTableMismatch(Database& database, std::string_view table,
                                             std::span<const ColumnShape> expected) {
  {
    auto kind = database.Use("SELECT type FROM sqlite_schema WHERE name = ?1");
    kind->Bind(1, table);
    if (!kind->Step()) return std::nullopt;  // created later
    if (kind->Text(0) != "table") return std::string(table) + " is not a table";
  }
  auto columns = database.Use(R"(SELECT name, type, "notnull", pk FROM pragma_table_info(?1) ORDER BY cid)");
  columns->Bind(1, table);
  for (const ColumnShape& column : expected) {
    // Running out of rows means a column is missing. Names must match exactly while types ignore
    // case, and pk is a position within the key, so any nonzero value counts as part of it.
    if (!columns->Step() || columns->Text(0) != column.name ||
        !SameIgnoringCase(columns->Text(1), column.declaredType) ||
        (columns->Int64(2) != 0) != column.notNull || (columns->Int64(3) != 0) != column.primaryKey) {
      return "the " + std::string(table) + " table has an unexpected shape";
    }
  }
  // A row left over after the expected columns is an extra column, which counts as a mismatch too.
  if (columns->Step()) return "the " + std::string(table) + " table has an unexpected shape";
  return std::nullopt;
}

}  // namespace

void CreateStoreSchema(Database& database) {
  database.Execute(
      "CREATE TABLE IF NOT EXISTS prefs("
      "key TEXT PRIMARY KEY, "
      "type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
      "value)");
  database.Execute(
      "CREATE TABLE IF NOT EXISTS reminders("
      "id INTEGER PRIMARY KEY, "
      "due_unix INTEGER NOT NULL, "
      "delay_seconds REAL NOT NULL, "
      "title TEXT NOT NULL, "
      "message TEXT NOT NULL, "
      "color_r REAL, color_g REAL, color_b REAL, color_a REAL, "
      "icon TEXT NOT NULL)");
}

std::optional<std::string> FindStoreDamage(Database& database) {
  {
    auto check = database.Use("PRAGMA quick_check");
    if (!check->Step()) return "the integrity check gave no answer";
    // A sound database answers with the single row "ok"; otherwise each row describes a finding.
    std::string verdict = check->Text(0);
    if (verdict != "ok") {
      // The first finding is enough to say why; keep it on one line.
      std::replace(verdict.begin(), verdict.end(), '\n', ' ');
      return "integrity check failed: " + verdict.substr(0, 200);
    }
  }
  if (auto problem = FindTableMismatch(database, "prefs", kPrefsColumns)) return problem;
  return FindTableMismatch(database, "reminders", kRemindersColumns);
}

// The underscore is escaped because LIKE would otherwise let it stand for any character, and an
// object named "sqliteX" would go unreported.
std::optional<std::string> FindForeignContent(Database& database) {
  // SQLite's own objects (the prefs key index among them) are named sqlite_...
  auto others = database.Use(
      "SELECT type, name FROM sqlite_schema WHERE name NOT IN ('prefs', 'reminders') "
      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
  std::string found;
  int count = 0;
  while (others->Step()) {
    // Counting goes on after three names so that the total is right: five objects give three names
    // and "and 2 more".
    if (++count > 3) continue;
    if (!found.empty()) found += ", ";
    std::string name = others->Text(1).substr(0, 40);
    for (char& c : name) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';  // keeps the message on one line
    }
    found += others->Text(0) + " " + name;
  }
  if (count == 0) return std::nullopt;
  if (count > 3) found += " and " + std::to_string(count - 3) + " more";
  return "it holds " + found;
}

bool HasStoreSchema(Database& database) {
  // The type filter keeps a view or index with one of these names from being counted as a table.
  auto tables = database.Use("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('prefs', 'reminders')");
  return tables->Step() && tables->Int64(0) == 2;
}

}  // namespace snipnet
