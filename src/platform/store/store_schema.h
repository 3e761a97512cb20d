#pragma once
// The tables of the preference database: prefs (key, type, value) and
// reminders (one row per pending reminder, in scheduling order by id).
#include <optional>
#include <string>

namespace snipnet {

class Database;

// Creates whichever of the tables are missing.
void CreateStoreSchema(Database& database);

// Why `database` cannot serve as the store (a failed integrity check, or a
// table of the wrong shape), or nothing when it can. Missing tables are fine.
std::optional<std::string> FindStoreDamage(Database& database);

// What `database` holds that the store never makes (tables, views, triggers,
// indexes of its own), named, or nothing when it holds only the store's tables.
std::optional<std::string> FindForeignContent(Database& database);

// Both tables are present.
bool HasStoreSchema(Database& database);

}  // namespace snipnet
