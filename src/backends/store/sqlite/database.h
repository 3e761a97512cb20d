#pragma once
// One SQLite connection with its cache of prepared statements. The preference
// store and the reminder scheduler share it through a shared_ptr, so the
// connection closes when the last of them goes. Used from one thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace snipnet {

enum class ColumnKind { Integer, Real, Text, Blob, Null };

// A prepared statement, compiled once and reused. Values are always bound,
// never spliced into the text.
class Statement {
 public:
  Statement(sqlite3* connection, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are numbered from 1.
  void Bind(int index, int64_t value);
  void Bind(int index, double value);
  void Bind(int index, std::string_view text);
  // True when a result row is ready; false once the statement has finished.
  bool Step();
  // Makes the statement ready for its next use and drops its bindings.
  void Reset();

  // Columns are numbered from 0.
  ColumnKind Kind(int column) const;
  int64_t Int64(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;

 private:
  sqlite3* connection_;
  sqlite3_stmt* statement_ = nullptr;
};

// Borrows a cached statement and resets it on scope exit, so an unfinished
// query never keeps a read transaction open.
class StatementUse {
 public:
  explicit StatementUse(Statement& statement) : statement_(statement) {}
  ~StatementUse() { statement_.Reset(); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  Statement* operator->() const { return &statement_; }
  Statement& operator*() const { return statement_; }

 private:
  Statement& statement_;
};

enum class OpenMode {
  ReadWrite,  // created if absent
  ReadOnly,   // an existing file, never changed through this connection
  Immutable,  // read-only, for a file on a medium nothing can change (no lock or log files are made)
};

class Database {
 public:
  static constexpr const char* kInMemoryPath = ":memory:";

  // Opens the database file at `path` (taken literally, whatever its
  // characters), or a private in-memory database for ":memory:". Throws
  // StoreError when the file cannot be opened or is not a database. A lock
  // held by another connection is waited for a few milliseconds at most, so
  // a frame never stalls on it. Opening only reads: nothing is written to the
  // file (not even its log mode) before PrepareForWriting.
  explicit Database(const std::string& path, OpenMode mode = OpenMode::ReadWrite);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Switches a file opened ReadWrite to the store's logging: a write-ahead log
  // kept small, so a small disk with room for the data has room for the log.
  void PrepareForWriting();
  // Copies the log into the file and empties it, giving its space back.
  // Throws StoreError.
  void CheckpointLog();
  // Takes over `fresh`'s connection, statements and refusal; `fresh` is left
  // with this one's, to be closed. Whoever shares this object sees the change.
  void ReplaceWith(Database&& fresh) noexcept;

  const std::string& path() const { return path_; }
  bool inMemory() const { return path_ == kInMemoryPath; }
  bool readOnly() const;
  bool inTransaction() const;

  // Makes every later write through the preference store fail with `why`
  // (a read-only store, or memory standing in for a location that cannot be used).
  // `untilUnlocked`: the file is the player's store, read-only here only
  // because another program held its lock; it is opened for writing again
  // once the lock goes (ReopenForWriting).
  void RefuseWrites(std::string why, bool untilUnlocked = false) {
    writeRefusal_ = std::move(why);
    refusedUntilUnlocked_ = untilUnlocked;
  }
  const std::optional<std::string>& writeRefusal() const { return writeRefusal_; }
  bool refusedUntilUnlocked() const { return writeRefusal_ && refusedUntilUnlocked_; }

  // The size in bytes of the text or blob in `column` of the row `rowid` of
  // `table`, read from the row's header without loading the value. Throws
  // StoreError when there is no such row, or the value is a number or NULL.
  int64_t StoredBytes(const char* table, const char* column, int64_t rowid);

  // Runs statements that take no values: schema and pragmas.
  void Execute(const char* sql);
  // The prepared statement for `sql`, compiled on first use.
  StatementUse Use(std::string_view sql);

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
  };
  std::string path_;
  std::optional<std::string> writeRefusal_;
  bool refusedUntilUnlocked_ = false;
  std::unique_ptr<sqlite3, Closer> connection_;
  // Declared after the connection so the statements are finalised before it closes.
  std::unordered_map<std::string, std::unique_ptr<Statement>> statements_;
};

}  // namespace snipnet

namespace snipnet {

// BEGIN IMMEDIATE on construction (so the write lock is taken, or refused, at
// once); rolled back on scope exit unless committed. Throws StoreError.
class Transaction {
 public:
  explicit Transaction(Database& database);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& database_;
  bool committed_ = false;
};

}  // namespace snipnet
