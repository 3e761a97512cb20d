#pragma once
// The tables of the preference database: prefs (key, type, value) and
// reminders (one row per pending reminder, in scheduling order by id).
#include <string>

namespace snipnet {

class Database;

// Creates whichever of the tables are missing.
void CreateStoreSchema(Database& database);

// What a database file is to the store, judged by reading alone.
struct StoreInspection {
  enum class Kind {
    Store,       // the store's tables (or none yet), as this version makes them: usable
    Newer,       // the store as a newer version of the game keeps it: more
                 // columns, tables or indexes than these; read, never changed
    Unfamiliar,  // store tables of the right columns, defined otherwise (a
                 // constraint, collation, conflict clause or index this version
                 // does not make): a write might change other rows, so it is
                 // read, never changed
    Damaged,     // a failed integrity check, or a store table without the columns read
    Foreign,     // something else's database: never changed, moved or used
  };
  Kind kind = Kind::Store;
  std::string why;  // for all but Store, in a few words naming what was found
};

// Reads the schema before anything else: a trigger or a view, of any name,
// makes the file foreign (it would act on the store's writes), and so do
// tables or indexes of its own beside no usable store table. Throws
// StoreError (damage reads as IsDamage).
StoreInspection InspectStore(Database& database);

// Both tables are present.
bool HasStoreSchema(Database& database);

}  // namespace snipnet
