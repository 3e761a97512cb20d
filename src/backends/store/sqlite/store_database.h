#pragma once
// Opening the preference database for the game, which must start whatever
// state the file is in.
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/store_reopener.h"

namespace snipnet {

// A database file that belongs to something else: it holds a trigger or a
// view, or tables that are not the store's beside no store tables. It is
// never changed, renamed or used.
class ForeignStoreFile : public std::runtime_error {
 public:
  ForeignStoreFile(const std::string& path, const std::string& what);
};

// Opens the database at `path` (":memory:" for one that keeps nothing) with
// its tables in place. Missing parent folders are created. A damaged file is
// moved aside and replaced by a fresh one, with one line on `errors` naming
// both paths; so is a store some of whose rows do not read, and the fresh one
// starts with every value and reminder that did. When the location cannot be
// written, one line on `errors` says so, and the store is read from the file
// when it can be (a read-only file, a lock held by another program), or else
// runs empty in memory; either way it refuses every write
// (Database::writeRefusal). A lock is waited for a moment first. A store
// written by a newer version of the game (more columns, tables or indexes
// than this one makes), or whose tables this version would make otherwise
// (a constraint, collation, conflict clause or index of their own, which a
// write could turn against other rows), is read and never changed, with one
// line on `errors` saying so. Reading and judging the file, row by row, come
// before any write. Throws ForeignStoreFile for a database of something else
// (or one holding a trigger or a view), and nothing for a bad file or folder.
std::shared_ptr<Database> OpenStoreDatabase(const std::string& path, std::ostream& errors);

// Opening for writing again a store that was read-only because another
// program held its lock (Database::refusedUntilUnlocked); see StoreReopener.
// Neither throws.
//
// Takes the write lock on a fresh connection without waiting, and hands that
// connection back ready to write when the file is the one judged before
// (the same file, nothing committed since, in the store's log mode): it
// judges nothing and waits for nothing, for the frame's thread.
Reopening ReopenIfUnchanged(Database& readOnly);
// Judges the file at `path` afresh, as a launch does, and opens it for
// writing when it is fit: as long as the file is big, for a worker thread.
Reopening ReopenAfterJudging(const std::string& path);

}  // namespace snipnet
