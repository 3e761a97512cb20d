#pragma once
// The board's tables in one SQLite file, and the check that a file holds them.
#include "board/sqlite/sqlite_connection.h"

namespace snipnet::board {

// Makes the connection's file ready to serve as a board: an empty file gets
// the board's tables, a board file is taken as it is, and anything else (a
// file of another program, a board of a later layout, not a database at
// all) is refused with a std::runtime_error naming the file. Then sets the
// logging every write relies on.
void PrepareBoardFile(SqliteConnection& connection);

}  // namespace snipnet::board
