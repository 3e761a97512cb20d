#include "backends/store/sqlite/store_schema.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/sql_tokens.h"

namespace snipnet {
namespace {

struct ColumnDefinition {
  std::string_view name;
  std::string_view type;         // as declared; none is ANY in a STRICT table
  std::string_view constraints;  // as CREATE TABLE writes them
};

// One table of the store as this version makes it. The columns' names are
// what the game reads; the whole definition is what its writes rely on (an
// upsert on the key, one row deleted by key, a rowid for each new reminder).
struct StoreTable {
  std::string_view name;
  std::span<const ColumnDefinition> columns;
  bool writtenWithoutRowid;  // the writes work on it WITHOUT ROWID too
};

constexpr std::array kPrefsColumns{
    ColumnDefinition{"key", "TEXT", "PRIMARY KEY"},
    ColumnDefinition{"type", "TEXT", "NOT NULL CHECK (type IN ('int','float','string'))"},
    ColumnDefinition{"value", "", ""},
};

constexpr std::array kRemindersColumns{
    ColumnDefinition{"id", "INTEGER", "PRIMARY KEY"},  // the rowid: without one a new reminder gets no id
    ColumnDefinition{"due_unix", "INTEGER", "NOT NULL"},
    ColumnDefinition{"delay_seconds", "REAL", "NOT NULL"},
    ColumnDefinition{"title", "TEXT", "NOT NULL"},
    ColumnDefinition{"message", "TEXT", "NOT NULL"},
    ColumnDefinition{"color_r", "REAL", ""},
    ColumnDefinition{"color_g", "REAL", ""},
    ColumnDefinition{"color_b", "REAL", ""},
    ColumnDefinition{"color_a", "REAL", ""},
    ColumnDefinition{"icon", "TEXT", "NOT NULL"},
};

constexpr std::array kStoreTables{
    StoreTable{"prefs", kPrefsColumns, true},
    StoreTable{"reminders", kRemindersColumns, false},
};

// "key TEXT PRIMARY KEY, ...": the columns of CREATE TABLE `table`(...).
std::string ColumnList(const StoreTable& table, bool strict) {
  std::string list;
  for (const ColumnDefinition& column : table.columns) {
    if (!list.empty()) list += ", ";
    list += column.name;
    const std::string_view type = column.type.empty() && strict ? "ANY" : column.type;
    if (!type.empty()) list += " " + std::string(type);
    if (!column.constraints.empty()) list += " " + std::string(column.constraints);
  }
  return list;
}

// Keeps a message on one line, whatever a name holds.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

// The definition's tokens up to the parenthesis closing its columns: what
// follows (STRICT, WITHOUT ROWID) SQLite reports in pragma table_list.
std::vector<std::string> ColumnsPart(std::vector<std::string> tokens) {
  int depth = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i] == "o(") ++depth;
    if (tokens[i] == "o)" && --depth == 0) {
      tokens.resize(i + 1);
      break;
    }
  }
  return tokens;
}

// A few of `tokens` from `from` on, as SQL again: where a definition differs.
std::string Excerpt(const std::vector<std::string>& tokens, size_t from) {
  if (from >= tokens.size()) return "its end";
  std::string excerpt;
  for (size_t i = from; i < tokens.size() && i < from + 6; ++i) {
    if (!excerpt.empty()) excerpt += ' ';
    const std::string text = tokens[i].substr(0, 40);
    excerpt += tokens[i][0] == 's' ? "'" + text.substr(1) + "'" : text.substr(1);
  }
  return "\"" + OneLine(excerpt) + "\"";
}

// How a store table stands against the one this version makes.
struct Shape {
  enum class Kind {
    Missing,     // created later
    Same,        // as made here, perhaps STRICT or WITHOUT ROWID
    Extended,    // every column read, and more: a newer version's
    Unfamiliar,  // every column read and no more, defined otherwise
    Wrong,       // not a table, or a column read is missing
  };
  Kind kind = Kind::Missing;
  std::string why;  // for all but Missing and Same, in a few words
};

Shape ShapeOf(Database& database, const StoreTable& table) {
  const std::string name(table.name);
  using Kind = Shape::Kind;
  const Shape wrong{Kind::Wrong, "the " + name + " table has an unexpected shape"};
  std::string definition;
  {
    // SQLite's names ignore case: "PREFS" is the table CREATE TABLE prefs would meet.
    auto found = database.Use("SELECT type, sql FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE");
    found->Bind(1, table.name);
    if (!found->Step()) return {Kind::Missing};
    if (found->Text(0) != "table") return wrong;
    definition = found->Text(1);
  }
  std::vector<std::string> columns;
  {
    auto listed = database.Use("SELECT lower(name) FROM pragma_table_xinfo(?1)");
    listed->Bind(1, table.name);
    while (listed->Step()) columns.push_back(listed->Text(0));
  }
  for (const ColumnDefinition& column : table.columns) {
    if (std::find(columns.begin(), columns.end(), column.name) == columns.end()) return wrong;
  }
  if (columns.size() > table.columns.size()) return {Kind::Extended, "its " + name + " table has more columns"};

  bool strict = false, withoutRowid = false;
  {
    auto options = database.Use("SELECT strict, wr FROM pragma_table_list(?1) WHERE schema = 'main'");
    options->Bind(1, table.name);
    if (options->Step()) {
      strict = options->Int64(0) != 0;
      withoutRowid = options->Int64(1) != 0;
    }
  }
  if (withoutRowid && !table.writtenWithoutRowid) return {Kind::Unfamiliar, "its " + name + " table has no rowid"};
  const auto theirs = ColumnsPart(SqlTokens(definition));
  const auto ours = SqlTokens("CREATE TABLE " + name + "(" + ColumnList(table, strict) + ")");
  const auto differ = std::mismatch(theirs.begin(), theirs.end(), ours.begin(), ours.end());
  if (differ.first != theirs.end() || differ.second != ours.end()) {
    return {Kind::Unfamiliar, "its " + name + " table is defined otherwise, from " +
                                  Excerpt(theirs, static_cast<size_t>(differ.first - theirs.begin()))};
  }
  // Only the key's own index; one made apart from the definition (a name
  // SQLite keeps for itself, put there by editing the schema) is caught here.
  auto indexes = database.Use("SELECT name FROM pragma_index_list(?1) WHERE origin <> 'pk'");
  indexes->Bind(1, table.name);
  if (indexes->Step()) {
    return {Kind::Unfamiliar, "its " + name + " table has an index of its own, " + OneLine(indexes->Text(0).substr(0, 40))};
  }
  return {Kind::Same};
}

bool Readable(const Shape& shape) {
  return shape.kind == Shape::Kind::Same || shape.kind == Shape::Kind::Extended ||
         shape.kind == Shape::Kind::Unfamiliar;
}

// "it holds table a, index b and 2 more" for the (type, name) rows of `objects`, or nothing.
std::optional<std::string> DescribeObjects(const StatementUse& objects) {
  std::string found;
  int count = 0;
  while (objects->Step()) {
    if (++count > 3) continue;
    if (!found.empty()) found += ", ";
    found += objects->Text(0) + " " + OneLine(objects->Text(1).substr(0, 40));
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
  for (const StoreTable& table : kStoreTables) {
    const std::string create =
        "CREATE TABLE IF NOT EXISTS " + std::string(table.name) + "(" + ColumnList(table, false) + ")";
    database.Execute(create.c_str());
  }
}

StoreInspection InspectStore(Database& database) {
  using Kind = StoreInspection::Kind;
  // A trigger acts on every write the store makes (it may drop or rewrite
  // them), and a view can stand where a store table is read.
  if (auto actors = DescribeObjects(database.Use(
          "SELECT type, name FROM sqlite_schema WHERE type IN ('trigger', 'view') ORDER BY name"))) {
    return {Kind::Foreign, *actors};
  }
  // SQLite's own tables (sqlite_sequence, sqlite_stat1) and the store tables'
  // own indexes (ShapeOf looks at them) are no one's content.
  const auto others = DescribeObjects(database.Use(
      "SELECT type, name FROM sqlite_schema WHERE NOT ("
      "(type = 'table' AND (lower(name) IN ('prefs', 'reminders') OR name LIKE 'sqlite\\_%' ESCAPE '\\')) OR "
      "(type = 'index' AND name LIKE 'sqlite\\_autoindex\\_%' ESCAPE '\\' "
      "AND lower(tbl_name) IN ('prefs', 'reminders'))) ORDER BY name"));
  std::array<Shape, kStoreTables.size()> shapes;
  for (size_t i = 0; i < kStoreTables.size(); ++i) shapes[i] = ShapeOf(database, kStoreTables[i]);
  if (others) {
    // Beside the store's own tables they are a newer version's; otherwise the file is not a store.
    if (std::all_of(shapes.begin(), shapes.end(), Readable)) return {Kind::Newer, *others};
    return {Kind::Foreign, *others};
  }
  if (auto problem = FindIntegrityProblem(database)) return {Kind::Damaged, *problem};
  // Over both tables: what cannot be read at all first, then what a newer
  // version made, then what no version did.
  constexpr std::pair<Shape::Kind, Kind> kVerdicts[] = {{Shape::Kind::Wrong, Kind::Damaged},
                                                        {Shape::Kind::Extended, Kind::Newer},
                                                        {Shape::Kind::Unfamiliar, Kind::Unfamiliar}};
  for (const auto& [shape, verdict] : kVerdicts) {
    for (const Shape& table : shapes) {
      if (table.kind == shape) return {verdict, table.why};
    }
  }
  return {};
}

bool HasStoreSchema(Database& database) {
  auto tables = database.Use("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('prefs', 'reminders')");
  return tables->Step() && tables->Int64(0) == 2;
}

}  // namespace snipnet
