#include "backends/store/sqlite/store_schema.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "backends/store/sqlite/database.h"

namespace snipnet {
namespace {

struct ColumnShape {
  std::string_view name;
  std::string_view declaredType;
  bool notNull;
  bool primaryKey;
};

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

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// How a store table stands against the shape this version makes.
enum class TableShape {
  Missing,   // created later
  Same,
  Extended,  // these columns first, then more: a newer version's
  Wrong,
};

TableShape ShapeOf(Database& database, std::string_view table, std::span<const ColumnShape> expected) {
  {
    // SQLite's names ignore case: "PREFS" is the table CREATE TABLE prefs would meet.
    auto kind = database.Use("SELECT type FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE");
    kind->Bind(1, table);
    if (!kind->Step()) return TableShape::Missing;
    if (kind->Text(0) != "table") return TableShape::Wrong;
  }
  auto columns = database.Use(R"(SELECT name, type, "notnull", pk FROM pragma_table_info(?1) ORDER BY cid)");
  columns->Bind(1, table);
  for (const ColumnShape& column : expected) {
    if (!columns->Step() || columns->Text(0) != column.name ||
        !SameIgnoringCase(columns->Text(1), column.declaredType) ||
        (columns->Int64(2) != 0) != column.notNull || (columns->Int64(3) != 0) != column.primaryKey) {
      return TableShape::Wrong;
    }
  }
  return columns->Step() ? TableShape::Extended : TableShape::Same;
}

bool Usable(TableShape shape) { return shape == TableShape::Same || shape == TableShape::Extended; }

// "it holds table a, index b and 2 more" for the (type, name) rows of `objects`, or nothing.
std::optional<std::string> DescribeObjects(const StatementUse& objects) {
  std::string found;
  int count = 0;
  while (objects->Step()) {
    if (++count > 3) continue;
    if (!found.empty()) found += ", ";
    std::string name = objects->Text(1).substr(0, 40);
    for (char& c : name) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';  // keeps the message on one line
    }
    found += objects->Text(0) + " " + name;
  }
  if (count == 0) return std::nullopt;
  if (count > 3) found += " and " + std::to_string(count - 3) + " more";
  return "it holds " + found;
}

std::optional<std::string> FindIntegrityProblem(Database& database) {
  auto check = database.Use("PRAGMA quick_check");
  if (!check->Step()) return "the integrity check gave no answer";
  std::string verdict = check->Text(0);
  if (verdict == "ok") return std::nullopt;
  // The first finding is enough to say why; keep it on one line.
  std::replace(verdict.begin(), verdict.end(), '\n', ' ');
  return "integrity check failed: " + verdict.substr(0, 200);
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

StoreInspection InspectStore(Database& database) {
  using Kind = StoreInspection::Kind;
  // A trigger acts on every write the store makes (it may drop or rewrite
  // them), and a view can stand where a store table is read.
  if (auto actors = DescribeObjects(database.Use(
          "SELECT type, name FROM sqlite_schema WHERE type IN ('trigger', 'view') ORDER BY name"))) {
    return {Kind::Foreign, *actors};
  }
  // SQLite's own tables (sqlite_sequence, sqlite_stat1) and the prefs key index are no one's content.
  const auto others = DescribeObjects(database.Use(
      "SELECT type, name FROM sqlite_schema WHERE NOT ("
      "(type = 'table' AND (lower(name) IN ('prefs', 'reminders') OR name LIKE 'sqlite\\_%' ESCAPE '\\')) OR "
      "(type = 'index' AND name LIKE 'sqlite\\_autoindex\\_%' ESCAPE '\\' "
      "AND lower(tbl_name) IN ('prefs', 'reminders'))) ORDER BY name"));
  const TableShape prefs = ShapeOf(database, "prefs", kPrefsColumns);
  const TableShape reminders = ShapeOf(database, "reminders", kRemindersColumns);
  if (others) {
    // Beside the store's own tables they are a newer version's; otherwise the file is not a store.
    if (Usable(prefs) && Usable(reminders)) return {Kind::Newer, *others};
    return {Kind::Foreign, *others};
  }
  if (auto problem = FindIntegrityProblem(database)) return {Kind::Damaged, *problem};
  for (const auto& [table, shape] : {std::pair{"prefs", prefs}, std::pair{"reminders", reminders}}) {
    if (shape == TableShape::Wrong) {
      return {Kind::Damaged, std::string("the ") + table + " table has an unexpected shape"};
    }
  }
  for (const auto& [table, shape] : {std::pair{"prefs", prefs}, std::pair{"reminders", reminders}}) {
    if (shape == TableShape::Extended) {
      return {Kind::Newer, std::string("its ") + table + " table has more columns"};
    }
  }
  return {};
}

bool HasStoreSchema(Database& database) {
  auto tables = database.Use("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('prefs', 'reminders')");
  return tables->Step() && tables->Int64(0) == 2;
}

}  // namespace snipnet
