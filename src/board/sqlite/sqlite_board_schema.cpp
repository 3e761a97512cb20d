#include "board/sqlite/sqlite_board_schema.h"

#include <stdexcept>
#include <string>

namespace snipnet::board {
namespace {

// Written in the file's header, so that a board is told from any other
// SQLite file before anything in it is touched.
constexpr int64_t kBoardFileMark = 0x536e4244;  // "SnBD"
constexpr int64_t kLayout = 1;

// A line is a player's best run on a board: the highest score, and of equal
// scores the run that came first. `seq` is the order of arrival (never
// reused, so a removed run's place is never taken by a later one); a line
// ranks by (score descending, seq ascending), which lines_by_rank serves.
constexpr const char* kTables = R"sql(
CREATE TABLE players(
  id TEXT PRIMARY KEY,
  key_hash TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE runs(
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  id TEXT NOT NULL UNIQUE,
  player TEXT NOT NULL,
  board TEXT NOT NULL,
  score INTEGER NOT NULL,
  at INTEGER NOT NULL,
  name TEXT NOT NULL,
  replay BLOB NOT NULL
);
CREATE INDEX runs_of_player ON runs(board, player, score DESC, seq);
CREATE TABLE lines(
  board TEXT NOT NULL,
  player TEXT NOT NULL,
  score INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  run TEXT NOT NULL,
  name TEXT NOT NULL,
  PRIMARY KEY(board, player)
) WITHOUT ROWID;
CREATE INDEX lines_by_rank ON lines(board, score DESC, seq);
)sql";

int64_t ReadNumber(SqliteConnection& connection, const char* sql) {
  const SqliteQuery query = connection.Query(sql);
  return query->Step() ? query->Int64(0) : 0;
}

}  // namespace

void PrepareBoardFile(SqliteConnection& connection) {
  {
    // Inside the write lock: two boards started at once on a new file make its tables once.
    SqliteTransaction transaction(connection, SqliteAccess::Write);
    const int64_t mark = ReadNumber(connection, "PRAGMA application_id");
    const int64_t layout = ReadNumber(connection, "PRAGMA user_version");
    const int64_t tables = ReadNumber(connection, "SELECT count(*) FROM sqlite_schema");
    if (mark == 0 && layout == 0 && tables == 0) {
      connection.Execute(kTables);
      connection.Execute(("PRAGMA application_id=" + std::to_string(kBoardFileMark)).c_str());
      connection.Execute(("PRAGMA user_version=" + std::to_string(kLayout)).c_str());
    } else if (mark != kBoardFileMark) {
      throw std::runtime_error(
          "board store " + connection.file() +
          ": is not a scores board (a SQLite file of something else); name a new file or a board's");
    } else if (layout != kLayout) {
      throw std::runtime_error("board store " + connection.file() + ": is a board of layout " + std::to_string(layout) +
                               ", this program keeps layout " + std::to_string(kLayout));
    }
    transaction.Commit();
  }
  // Write-ahead logging with a sync at every commit: an answered run is on
  // the disk, and readers never wait for the writer.
  connection.Execute("PRAGMA journal_mode=WAL");
  connection.Execute("PRAGMA synchronous=FULL");
}

}  // namespace snipnet::board
