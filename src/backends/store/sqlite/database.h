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

#include "backends/store/sqlite/store_error.h"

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
  // The size in bytes of a text or blob column (as Text would give it).
  int64_t Bytes(int column) const;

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

// What a statement does when another connection holds a lock it needs.
enum class LockWait {
  Briefly,  // a few tries a millisecond apart, then it fails
  Never,    // it fails at once
};

class Database {
 public:
  static constexpr const char* kInMemoryPath = ":memory:";

  // Opens the database file at `path` (taken literally, whatever its
  // characters), or a private in-memory database for ":memory:". Throws
  // StoreError when the file cannot be opened or is not a database. A lock
  // held by another connection is waited for a few milliseconds at most, so
  // a frame never stalls on it (`wait`). Opening only reads: nothing is
  // written to the file (not even its log mode) before PrepareForWriting.
  explicit Database(const std::string& path, OpenMode mode = OpenMode::ReadWrite,
                    LockWait wait = LockWait::Briefly);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Switches a file opened ReadWrite to the store's logging: a write-ahead log
  // kept small, so a small disk with room for the data has room for the log.
  void PrepareForWriting();
  // Copies the log into the file and empties it, giving its space back.
  // Throws StoreError.
  void CheckpointLog();
  void WaitForLocks(LockWait wait);
  // Takes over `fresh`'s connection, statements and refusal; `fresh` is left
  // with this one's, to be closed. Whoever shares this object sees the change.
  void ReplaceWith(Database&& fresh) noexcept;

  const std::string& path() const { return path_; }
  bool inMemory() const { return path_ == kInMemoryPath; }
  bool readOnly() const;
  bool inTransaction() const;

  // The file at path() as it stands now: which file it is, and how far the
  // content this connection reads has come. Equal versions on one connection
  // mean the same file, with no change committed by anyone in between.
  struct FileVersion {
    uint64_t device = 0, inode = 0;  // zero when no file is there
    int64_t dataVersion = 0;
    bool operator==(const FileVersion&) const = default;
  };
  // Throws StoreError.
  FileVersion Version();

  // Makes every later write through the preference store fail with `why`
  // (a read-only store, or memory standing in for a location that cannot be used).
  void RefuseWrites(std::string why) {
    writeRefusal_ = std::move(why);
    refusedUntilUnlocked_ = false;
    judgedVersion_.reset();
  }
  // The same for the player's store, read-only here only because another
  // program held its lock: once the lock goes it is opened for writing again
  // (see store_database.h), without judging it anew while it is still the
  // file as it was judged fit to write, `judged` (Version() then; nothing
  // when this connection cannot tell a change, as one reading the file as
  // immutable cannot).
  void RefuseWritesUntilUnlocked(std::string why, std::optional<FileVersion> judged) {
    writeRefusal_ = std::move(why);
    refusedUntilUnlocked_ = true;
    judgedVersion_ = judged;
  }
  const std::optional<std::string>& writeRefusal() const { return writeRefusal_; }
  bool refusedUntilUnlocked() const { return writeRefusal_ && refusedUntilUnlocked_; }
  const std::optional<FileVersion>& judgedVersion() const { return judgedVersion_; }

  // Why the row `rowid` of `table` does not read whole, or nothing when it
  // does: its record header, all of it, must agree with the record's size.
  // Reading columns parses the header only as far as they go, and so does
  // the integrity check, so a header entry past them that runs beyond the
  // record is found only here. `column` is any of the table's. Throws
  // StoreError for anything but damage.
  std::optional<StoreError> RowDamage(const char* table, const char* column, int64_t rowid);

  // Bounds every value and row a statement loads: a longer one fails with
  // StoreError::IsTooBig before any of it is read. Returns the bound it replaces.
  int64_t BoundLoadedBytes(int64_t bytes);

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
  std::optional<FileVersion> judgedVersion_;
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
