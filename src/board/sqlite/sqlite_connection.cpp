#include "board/sqlite/sqlite_connection.h"

#include <sqlite3.h>

#include <stdexcept>

#include "board/board_store.h"

namespace snipnet::board {
namespace {

// Another process on the file (the command line's `remove` beside a
// running board) holds the write lock for one short transaction at most.
constexpr int kBusyMilliseconds = 5000;

// A file that is busy, full or failing to read or write now may serve
// again later: the doors answer 503 and the player sends again. Anything
// else (a damaged file, a fault of ours) is a plain error.
bool PassingTrouble(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL: return true;
    default: return false;
  }
}

[[noreturn]] void Fail(sqlite3* connection, int code, const std::string& file, std::string_view doing) {
  const std::string message = "board store " + file + ": " + std::string(doing) + ": " +
                              (connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code));
  if (PassingTrouble(code)) throw StoreUnavailable(message);
  throw std::runtime_error(message);
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* connection, std::string_view sql, std::string file)
    : connection_(connection), file_(std::move(file)) {
  const int code = sqlite3_prepare_v3(connection_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement_, nullptr);
  if (code != SQLITE_OK) Fail(connection_, code, file_, "preparing a statement");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::Bind(int index, int64_t value) {
  const int code = sqlite3_bind_int64(statement_, index, value);
  if (code != SQLITE_OK) Fail(connection_, code, file_, "binding a value");
}

void SqliteStatement::BindText(int index, std::string_view text) {
  const int code = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (code != SQLITE_OK) Fail(connection_, code, file_, "binding a value");
}

void SqliteStatement::BindBytes(int index, std::string_view bytes) {
  // A zero-length blob still binds a blob (not NULL): the pointer must not be null.
  static constexpr char kNothing = 0;
  const int code =
      sqlite3_bind_blob64(statement_, index, bytes.empty() ? &kNothing : bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  if (code != SQLITE_OK) Fail(connection_, code, file_, "binding a value");
}

bool SqliteStatement::Step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  Fail(connection_, code, file_, "running a statement");
}

void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

int64_t SqliteStatement::Int64(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::Bytes(int column) const {
  const void* bytes = sqlite3_column_blob(statement_, column);
  if (bytes == nullptr) return {};
  return std::string(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

void SqliteConnection::Closer::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

SqliteConnection::SqliteConnection(std::string file) : file_(std::move(file)) {
  sqlite3* raw = nullptr;
  const int code =
      sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
  connection_.reset(raw);
  if (code != SQLITE_OK) Fail(raw, code, file_, "opening it");
  // SQLite opens a file it may not write read-only without a word; the
  // board would then fail at its first run instead of at start.
  if (sqlite3_db_readonly(raw, "main") == 1) {
    throw std::runtime_error(
        "board store " + file_ +
        ": cannot be written (a read-only file or file system); the board writes every run it takes");
  }
  sqlite3_busy_timeout(raw, kBusyMilliseconds);
  // Reads the header: a file that is not a database fails here, by that name.
  const int read = sqlite3_exec(raw, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  if (read != SQLITE_OK) Fail(raw, read, file_, "reading it");
}

SqliteConnection::~SqliteConnection() = default;

void SqliteConnection::Execute(const char* sql) {
  const int code = sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) Fail(connection_.get(), code, file_, sql);
}

SqliteQuery SqliteConnection::Query(std::string_view sql) {
  auto kept = statements_.find(std::string(sql));
  if (kept == statements_.end()) {
    kept =
        statements_.emplace(std::string(sql), std::make_unique<SqliteStatement>(connection_.get(), sql, file_)).first;
  }
  return SqliteQuery(*kept->second);
}

int64_t SqliteConnection::LastInsertedRow() const { return sqlite3_last_insert_rowid(connection_.get()); }

bool SqliteConnection::InTransaction() const { return sqlite3_get_autocommit(connection_.get()) == 0; }

SqliteTransaction::SqliteTransaction(SqliteConnection& connection, SqliteAccess access) : connection_(connection) {
  connection_.Execute(access == SqliteAccess::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

SqliteTransaction::~SqliteTransaction() {
  // A failed statement may have ended the transaction already.
  if (done_ || !connection_.InTransaction()) return;
  try {
    connection_.Execute("ROLLBACK");
  } catch (const std::exception&) {
    // Nothing more can be done here; the connection ends it when it closes.
  }
}

void SqliteTransaction::Commit() {
  connection_.Execute("COMMIT");
  done_ = true;
}

}  // namespace snipnet::board
