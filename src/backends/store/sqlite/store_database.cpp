#include "backends/store/sqlite/store_database.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include "backends/store/sqlite/damaged_store_file.h"
#include "backends/store/sqlite/store_content.h"
#include "backends/store/sqlite/store_error.h"
#include "backends/store/sqlite/store_schema.h"

namespace snipnet {
namespace {
namespace fs = std::filesystem;

constexpr const char* kNothingSaved = "nothing will be saved this session";
constexpr const char* kNewerVersion = "the store is from a newer version of Snipnet";
constexpr const char* kUnfamiliar = "the store's tables are not this version's";
constexpr const char* kLockedOut = "another program is using the store";

// What became of one attempt to open the file for writing.
struct Attempt {
  std::shared_ptr<Database> database;          // set when the file is usable
  std::optional<std::string> damage;           // set when the file must be moved aside
  std::optional<StoreContent> partlyRead;      // set when some rows do not read: moved aside, the rest kept
  std::optional<StoreInspection> keptAsItIs;   // a newer version's store, or one defined otherwise: read, never changed
  std::string failure;                         // otherwise, why the location cannot be used
  bool locked = false;                         // ... because another program holds the store
};

// Starts the session with every page in the file itself, as the log's
// folding on a full disk needs: what the log holds then are changes to pages
// the file already has room for. A disk too full even for this is found by
// the first write.
void FoldInTheLog(Database& database) {
  try {
    database.CheckpointLog();
  } catch (const StoreError&) {
  }
}

// Everything is read and judged before the first write, every row included,
// so a file that is refused is left byte for byte as it was.
Attempt TryOpen(const std::string& path) {
  try {
    auto database = std::make_shared<Database>(path);
    const StoreInspection inspection = InspectStore(*database);
    switch (inspection.kind) {
      case StoreInspection::Kind::Foreign: throw ForeignStoreFile(path, inspection.why);
      case StoreInspection::Kind::Damaged: return {.damage = inspection.why};
      case StoreInspection::Kind::Newer:
      case StoreInspection::Kind::Unfamiliar: return {.keptAsItIs = inspection};
      case StoreInspection::Kind::Store: break;
    }
    StoreContent content = ReadStoreContent(*database);
    if (content.skipped.unreadable > 0) return {.partlyRead = std::move(content)};
    if (database->readOnly()) return {.failure = "the file is read-only"};
    database->PrepareForWriting();
    CreateStoreSchema(*database);
    // Take and release the write lock, so a file we may read but not change
    // is found now rather than at the first set.
    database->Execute("BEGIN IMMEDIATE; COMMIT");
    FoldInTheLog(*database);
    return {.database = database};
  } catch (const StoreError& error) {
    if (error.IsDamage()) return {.damage = error.what()};
    return {.failure = error.reason(), .locked = error.IsLock()};
  }
}

// A fresh connection to `path` holding its write lock, taken without
// waiting, or nothing while another connection holds it. Throws StoreError
// for anything else.
std::shared_ptr<Database> TakeWriteLockNow(const std::string& path) {
  try {
    auto database = std::make_shared<Database>(path, OpenMode::ReadWrite, LockWait::Never);
    database->Execute("BEGIN IMMEDIATE");
    return database;
  } catch (const StoreError& error) {
    if (error.IsLock()) return nullptr;
    throw;
  }
}

// Whether another program holds the store, found without judging the file.
bool LockIsFree(const std::string& path) {
  try {
    const auto held = TakeWriteLockNow(path);
    if (held) held->Execute("ROLLBACK");
    return held != nullptr;
  } catch (const StoreError&) {
    return true;  // something else is wrong: the next attempt says what
  }
}

// Another program's lock is usually brief (the reminder tool holds it for a
// moment): at launch, where no frame waits, it is waited for this long.
constexpr auto kLaunchLockWait = std::chrono::milliseconds(250);

Attempt TryOpenWaitingForALock(const std::string& path) {
  const auto giveUp = std::chrono::steady_clock::now() + kLaunchLockWait;
  Attempt attempt = TryOpen(path);
  // The whole file is judged again only once the lock is free.
  while (attempt.locked && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (LockIsFree(path)) attempt = TryOpen(path);
  }
  return attempt;
}

struct ReadableStore {
  std::shared_ptr<Database> database;
  std::optional<Database::FileVersion> judged;  // the file as it was judged, when the connection can tell a change
};

// The player's store when it can be read but not written (a read-only file or
// medium, a lock held by another program, a store kept as it is), or
// nothing. A file that may be changed by someone else is opened read-only;
// one that cannot even get its lock files (a read-only medium) is read as immutable.
ReadableStore OpenForReading(const std::string& path) {
  std::error_code missing;
  if (!fs::is_regular_file(path, missing)) return {};
  for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::Immutable}) {
    try {
      auto database = std::make_shared<Database>(path, mode);
      // Taken before judging, so a change committed meanwhile tells later.
      std::optional<Database::FileVersion> judged;
      if (mode == OpenMode::ReadOnly) judged = database->Version();
      const auto kind = InspectStore(*database).kind;
      if (kind == StoreInspection::Kind::Store && HasStoreSchema(*database)) return {database, judged};
      if (kind == StoreInspection::Kind::Newer || kind == StoreInspection::Kind::Unfamiliar) return {database, judged};
      return {};
    } catch (const StoreError&) {
      // Try the next way, or give up on reading.
    }
  }
  return {};
}

std::shared_ptr<Database> OpenInMemory() {
  auto database = std::make_shared<Database>(Database::kInMemoryPath);
  CreateStoreSchema(*database);
  return database;
}

// A location that cannot be written: the player's progress is read from it
// when it can be, otherwise the store starts empty in memory; writes are
// refused with a short reason (`shortWhy` for an empty store), which the game shows.
std::shared_ptr<Database> FallBack(const std::string& path, const std::string& why, const std::string& shortWhy,
                                   bool locked, std::ostream& errors) {
  const ReadableStore readable = OpenForReading(path);
  std::shared_ptr<Database> database = readable.database;
  // What failed first says little once the file turns out readable (the log
  // files of a read-only medium cannot be made, say): say what it is instead.
  const std::string shownWhy =
      !database ? why : locked ? "another program is using it" : "it can be read but not written";
  errors << "Snipnet: cannot keep preferences at " << path << " (" << shownWhy << "); ";
  if (database && locked) {
    errors << "playing with the progress stored there, and saving once that program lets go\n";
    database->RefuseWritesUntilUnlocked(kLockedOut, readable.judged);
  } else if (database) {
    errors << "playing with the progress stored there, but " << kNothingSaved << "\n";
    database->RefuseWrites("the store is read-only");
  } else {
    errors << "using an in-memory store, so " << kNothingSaved << "\n";
    database = OpenInMemory();
    database->RefuseWrites(shortWhy);
  }
  return database;
}

std::shared_ptr<Database> FallBack(const std::string& path, const std::string& why, const std::string& shortWhy,
                                   std::ostream& errors) {
  return FallBack(path, why, shortWhy, false, errors);
}

std::shared_ptr<Database> FallBack(const std::string& path, const std::string& why, std::ostream& errors) {
  return FallBack(path, why, why, false, errors);
}

// A store kept by a newer version of the game, or whose tables this version
// would make otherwise: its progress is played with, and nothing is written.
// Neither is moved aside as a damaged store is: a newer version may have
// made either (a constraint added, with or without a column) and finds its
// store as it left it, and a store that reads loses nothing by staying. It
// is writing that could go wrong (a conflict clause turning the game's upsert
// into deleting another row), so it is never written.
std::shared_ptr<Database> OpenKeptAsItIs(const std::string& path, const StoreInspection& found,
                                         std::ostream& errors) {
  const bool newer = found.kind == StoreInspection::Kind::Newer;
  const std::string what = (newer ? "was written by a newer version of Snipnet ("
                                  : "holds tables this version of Snipnet would make otherwise (") +
                           found.why + ")";
  const char* refusal = newer ? kNewerVersion : kUnfamiliar;
  std::shared_ptr<Database> database = OpenForReading(path).database;
  if (!database) return FallBack(path, "it " + what + " and cannot be read", refusal, errors);
  errors << "Snipnet: the preference store " << path << " " << what
         << "; playing with the progress stored there, but it is left as it is, so " << kNothingSaved << "\n";
  database->RefuseWrites(refusal);
  return database;
}

std::string Counted(size_t count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// Moves the file at `path` aside, where it stays for a look, and starts a
// fresh store in its place holding `kept`, what did read of it (nothing for
// a file that did not read at all); `why` says what was wrong.
std::shared_ptr<Database> MoveAsideAndStartAfresh(const std::string& path, const std::string& why,
                                                  const StoreContent* kept, std::ostream& errors) {
  const std::string aside = DamagedStoreName(path, std::chrono::system_clock::now());
  std::error_code moveError;
  if (!MoveStoreFileAside(path, aside, moveError)) {
    return FallBack(path, why + ", and it could not be moved aside: " + moveError.message(), "the store is damaged",
                    errors);
  }
  Attempt fresh = TryOpen(path);
  if (!fresh.database) {
    const std::string failure = fresh.damage ? *fresh.damage : fresh.failure;
    return FallBack(path, "damaged file moved to " + aside + ", but a fresh one failed: " + failure,
                    fresh.damage ? "the store is damaged" : fresh.failure, errors);
  }
  errors << "Snipnet: the preference store " << path << " ";
  if (!kept) {
    errors << "was unreadable (" << why << "); moved it to " << aside << " and started a fresh store\n";
    return fresh.database;
  }
  errors << "had " << Counted(kept->skipped.unreadable, "row") << " that could not be read (" << why
         << "); moved it to " << aside << " and started a fresh store";
  try {
    WriteStoreContent(*fresh.database, *kept);
    errors << " with the " << Counted(kept->prefs.size(), "value") << " and "
           << Counted(kept->reminders.size(), "reminder") << " that did read\n";
  } catch (const StoreError& error) {
    errors << ", but what could be read of it could not be kept there (" << error.reason() << ")\n";
  }
  return fresh.database;
}

std::optional<std::string> CreateParentFolders(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) return std::nullopt;
  std::error_code error;
  fs::create_directories(parent, error);
  if (error) return "cannot create folder " + parent.string() + ": " + error.message();
  return std::nullopt;
}

bool KeepsItsLogAhead(Database& database) {
  auto mode = database.Use("PRAGMA journal_mode");
  return mode->Step() && mode->Text(0) == "wal";
}

}  // namespace

ForeignStoreFile::ForeignStoreFile(const std::string& path, const std::string& what)
    : std::runtime_error(path + " is not a Snipnet preference store (" + what + "); it was left untouched") {}

std::shared_ptr<Database> OpenStoreDatabase(const std::string& path, std::ostream& errors) {
  if (path == Database::kInMemoryPath) return OpenInMemory();
  if (path.empty()) return FallBack("an empty path", "no file name given", errors);
  if (auto failure = CreateParentFolders(path)) return FallBack(path, *failure, "its folder cannot be made", errors);

  Attempt first = TryOpenWaitingForALock(path);
  if (first.database) return first.database;
  if (first.keptAsItIs) return OpenKeptAsItIs(path, *first.keptAsItIs, errors);
  // What did read is kept, so the player keeps their progress.
  if (first.partlyRead) return MoveAsideAndStartAfresh(path, first.partlyRead->skipped.firstProblem, &*first.partlyRead, errors);
  if (first.damage) return MoveAsideAndStartAfresh(path, *first.damage, nullptr, errors);
  return FallBack(path, first.failure, first.failure, first.locked, errors);
}

Reopening ReopenIfUnchanged(Database& readOnly) {
  using Outcome = Reopening::Outcome;
  if (!readOnly.refusedUntilUnlocked()) return {Outcome::Unusable};
  const std::optional<Database::FileVersion>& judged = readOnly.judgedVersion();
  try {
    std::shared_ptr<Database> fresh = TakeWriteLockNow(readOnly.path());
    if (!fresh) return {Outcome::Locked};
    // With the lock held, nothing can change before this connection writes.
    if (!judged || readOnly.Version() != *judged || !KeepsItsLogAhead(*fresh)) {
      fresh->Execute("ROLLBACK");
      return {Outcome::Changed};
    }
    fresh->Execute("COMMIT");
    // As a launch opens it, but for folding the log into the file: a copy
    // and a sync, too slow for a frame (a full disk's retry folds it).
    fresh->PrepareForWriting();
    fresh->WaitForLocks(LockWait::Briefly);
    return {Outcome::Reopened, fresh};
  } catch (const StoreError&) {
    return {Outcome::Changed};  // judged afresh, which says what it is now
  }
}

Reopening ReopenAfterJudging(const std::string& path) {
  using Outcome = Reopening::Outcome;
  try {
    Attempt attempt = TryOpen(path);
    if (attempt.database) return {Outcome::Reopened, attempt.database};
    return {attempt.locked ? Outcome::Locked : Outcome::Unusable};
  } catch (const ForeignStoreFile&) {
    return {Outcome::Unusable};  // changed into something else meanwhile: stays read-only
  }
}

}  // namespace snipnet
