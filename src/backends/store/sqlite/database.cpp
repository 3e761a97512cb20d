#include "backends/store/sqlite/database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <string>
#include <thread>

#include "backends/store/sqlite/store_error.h"

namespace snipnet {
namespace {

// Another program may hold the write lock (another copy of the game, the
// reminder tool): a few tries a millisecond apart, then the write fails and
// the game goes on with the value in memory.
constexpr int kBusyRetries = 4;

// The write-ahead log is folded into the file every kLogPages pages (4 KB
// each: rarely enough that the fold's fsync costs little per set) and cut
// back to kLogBytes then; left to SQLite's defaults it stays at its largest,
// 4 MB or more. A disk with less room is met by the store's full-disk retry.
constexpr int kLogPages = 128;
constexpr int kLogBytes = 512 * 1024;

int WaitBriefly(void*, int triesSoFar) {
  if (triesSoFar >= kBusyRetries) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

// A file: URI naming `path` exactly, with every byte that is not plainly safe escaped.
std::string FileUri(const std::string& path, const char* query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri + "?" + query;
}

[[noreturn]] void Fail(sqlite3* connection, int code, std::string_view doing) {
  const char* detail = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
  throw StoreError(code, std::string(doing) + ": " + detail);
}

}  // namespace

Statement::Statement(sqlite3* connection, std::string_view sql) : connection_(connection) {
  const int code = sqlite3_prepare_v3(connection_, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
  if (code != SQLITE_OK) Fail(connection_, code, "preparing a statement");
}

Statement::~Statement() { sqlite3_finalize(statement_); }

void Statement::Bind(int index, int64_t value) {
  const int code = sqlite3_bind_int64(statement_, index, value);
  if (code != SQLITE_OK) Fail(connection_, code, "binding a value");
}

void Statement::Bind(int index, double value) {
  const int code = sqlite3_bind_double(statement_, index, value);
  if (code != SQLITE_OK) Fail(connection_, code, "binding a value");
}

void Statement::Bind(int index, std::string_view text) {
  const int code = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
  if (code != SQLITE_OK) Fail(connection_, code, "binding a value");
}

bool Statement::Step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  Fail(connection_, code, "running a statement");
}

void Statement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

ColumnKind Statement::Kind(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER: return ColumnKind::Integer;
    case SQLITE_FLOAT: return ColumnKind::Real;
    case SQLITE_TEXT: return ColumnKind::Text;
    case SQLITE_BLOB: return ColumnKind::Blob;
    default: return ColumnKind::Null;
  }
}

int64_t Statement::Int64(int column) const { return sqlite3_column_int64(statement_, column); }

double Statement::Real(int column) const { return sqlite3_column_double(statement_, column); }

std::string Statement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

int64_t Statement::Bytes(int column) const { return sqlite3_column_bytes(statement_, column); }

void Database::Closer::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

Database::Database(const std::string& path, OpenMode mode, LockWait wait) : path_(path) {
  sqlite3* raw = nullptr;
  int code = SQLITE_OK;
  switch (mode) {
    case OpenMode::ReadWrite:
      code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                             nullptr);
      break;
    case OpenMode::ReadOnly:
      code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE, nullptr);
      break;
    case OpenMode::Immutable:
      code = sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
      break;
  }
  connection_.reset(raw);
  if (code != SQLITE_OK) Fail(raw, code, "opening " + path);
  WaitForLocks(wait);
  if (mode == OpenMode::ReadWrite && !inMemory()) {
    // Until PrepareForWriting, closing must not fold a log into the file: a
    // file that turns out to be someone else's is left exactly as it was.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  // Reads the header, so a file that is not a database fails here.
  Execute("PRAGMA schema_version");
}

void Database::PrepareForWriting() {
  if (inMemory()) return;
  // Write-ahead logging with synchronous=NORMAL: each autocommit statement
  // is in the log when it returns, so a killed process keeps every finished
  // set (only a power cut or an OS crash may lose the last commits), at a
  // cost of no fsync per set; the log stays small (kLogPages, kLogBytes).
  Execute("PRAGMA journal_mode=WAL");
  Execute("PRAGMA synchronous=NORMAL");
  Execute(("PRAGMA wal_autocheckpoint=" + std::to_string(kLogPages)).c_str());
  Execute(("PRAGMA journal_size_limit=" + std::to_string(kLogBytes)).c_str());
  sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

void Database::CheckpointLog() {
  if (inMemory()) return;
  Execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

void Database::WaitForLocks(LockWait wait) {
  sqlite3_busy_handler(connection_.get(), wait == LockWait::Briefly ? WaitBriefly : nullptr, nullptr);
}

void Database::ReplaceWith(Database&& fresh) noexcept {
  // Swapped whole, so `fresh` closes the old statements before the old connection.
  std::swap(path_, fresh.path_);
  std::swap(writeRefusal_, fresh.writeRefusal_);
  std::swap(refusedUntilUnlocked_, fresh.refusedUntilUnlocked_);
  std::swap(judgedVersion_, fresh.judgedVersion_);
  std::swap(connection_, fresh.connection_);
  std::swap(statements_, fresh.statements_);
}

Database::~Database() = default;

bool Database::readOnly() const { return sqlite3_db_readonly(connection_.get(), "main") == 1; }

bool Database::inTransaction() const { return sqlite3_get_autocommit(connection_.get()) == 0; }

Database::FileVersion Database::Version() {
  FileVersion version;
  struct stat file {};
  if (stat(path_.c_str(), &file) == 0) {
    version.device = file.st_dev;
    version.inode = file.st_ino;
  }
  auto data = Use("PRAGMA data_version");
  if (data->Step()) version.dataVersion = data->Int64(0);
  return version;
}

std::optional<StoreError> Database::RowDamage(const char* table, const char* column, int64_t rowid) {
  // Opening a blob parses the record's whole header (it reads a column past
  // the table's last, to learn where each value lies).
  sqlite3_blob* blob = nullptr;
  const int code = sqlite3_blob_open(connection_.get(), "main", table, column, rowid, 0, &blob);
  sqlite3_blob_close(blob);
  if (code == SQLITE_OK) return std::nullopt;
  StoreError error(code, std::string("reading a row: ") + sqlite3_errmsg(connection_.get()));
  if (error.IsDamage()) return error;
  // A value that is no text or blob cannot be opened, once its header has read well.
  if ((code & 0xff) == SQLITE_ERROR) return std::nullopt;
  throw error;
}

int64_t Database::BoundLoadedBytes(int64_t bytes) {
  return sqlite3_limit(connection_.get(), SQLITE_LIMIT_LENGTH, static_cast<int>(bytes));
}

void Database::Execute(const char* sql) {
  const int code = sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) Fail(connection_.get(), code, sql);
}

StatementUse Database::Use(std::string_view sql) {
  auto found = statements_.find(std::string(sql));
  if (found == statements_.end()) {
    found = statements_.emplace(std::string(sql), std::make_unique<Statement>(connection_.get(), sql)).first;
  }
  return StatementUse(*found->second);
}

Transaction::Transaction(Database& database) : database_(database) { database_.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  // A failed statement may already have ended the transaction.
  if (committed_ || !database_.inTransaction()) return;
  try {
    database_.Execute("ROLLBACK");
  } catch (const StoreError&) {
    // Nothing more can be done; the connection ends the transaction when it closes.
  }
}

void Transaction::Commit() {
  database_.Execute("COMMIT");
  committed_ = true;
}

}  // namespace snipnet
