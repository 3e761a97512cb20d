#pragma once
// One SQLite connection of the board's store, with its statements prepared
// once and kept. Values are always bound, never spliced into the SQL. Used
// by one thread at a time: the store holds it under its own mutex.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace snipnet::board {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* connection, std::string_view sql, std::string file);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters are numbered from 1; text and bytes are copied.
  void Bind(int index, int64_t value);
  void BindText(int index, std::string_view text);
  void BindBytes(int index, std::string_view bytes);
  // True while a result row is ready, false once the statement is done.
  bool Step();
  void Reset();

  // Columns are numbered from 0.
  int64_t Int64(int column) const;
  // A text or blob column, byte for byte.
  std::string Bytes(int column) const;

 private:
  sqlite3* connection_;
  std::string file_;
  sqlite3_stmt* statement_ = nullptr;
};

// Lends a kept statement and resets it when the scope ends, so that an
// unfinished query never holds a read open.
class SqliteQuery {
 public:
  explicit SqliteQuery(SqliteStatement& statement) : statement_(statement) {}
  ~SqliteQuery() { statement_.Reset(); }
  SqliteQuery(const SqliteQuery&) = delete;
  SqliteQuery& operator=(const SqliteQuery&) = delete;
  SqliteStatement* operator->() const { return &statement_; }

 private:
  SqliteStatement& statement_;
};

class SqliteConnection {
 public:
  // Opens `file` for reading and writing, creating it if absent. Throws a
  // std::runtime_error naming the file when it cannot be opened or written.
  explicit SqliteConnection(std::string file);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Statements that take no values: schema and pragmas.
  void Execute(const char* sql);
  // The kept statement for `sql`, prepared on first use.
  SqliteQuery Query(std::string_view sql);
  int64_t LastInsertedRow() const;
  bool InTransaction() const;
  const std::string& file() const { return file_; }

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
  };
  std::string file_;
  std::unique_ptr<sqlite3, Closer> connection_;
  // After the connection, so that the statements are finalised before it closes.
  std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements_;
};

// A transaction from construction; rolled back when the scope ends
// uncommitted. One that writes takes the write lock at once (BEGIN
// IMMEDIATE, waiting up to the busy timeout); one that reads sees one state
// of the file across its statements.
enum class SqliteAccess { Read, Write };
class SqliteTransaction {
 public:
  SqliteTransaction(SqliteConnection& connection, SqliteAccess access);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void Commit();

 private:
  SqliteConnection& connection_;
  bool done_ = false;
};

}  // namespace snipnet::board
