#include "backends/store/sqlite/store_database.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include "backends/store/sqlite/damaged_store_file.h"
#include "backends/store/sqlite/store_error.h"
#include "backends/store/sqlite/store_schema.h"

namespace snipnet {
namespace {
namespace fs = std::filesystem;

constexpr const char* kNothingSaved = "nothing will be saved this session";
constexpr const char* kNewerVersion = "the store is from a newer version of Snipnet";

// What became of one attempt to open the file for writing.
struct Attempt {
  std::shared_ptr<Database> database;  // set when the file is usable
  std::optional<std::string> damage;   // set when the file must be moved aside
  std::optional<std::string> newer;    // set when a newer version's store is there: read it, never change it
  std::string failure;                 // otherwise, why the location cannot be used
  bool locked = false;                 // ... because another program holds the store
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

// Everything is read and judged before the first write, so a file that is
// refused is left byte for byte as it was.
Attempt TryOpen(const std::string& path) {
  try {
    auto database = std::make_shared<Database>(path);
    const StoreInspection inspection = InspectStore(*database);
    switch (inspection.kind) {
      case StoreInspection::Kind::Foreign: throw ForeignStoreFile(path, inspection.why);
      case StoreInspection::Kind::Damaged: return {.damage = inspection.why};
      case StoreInspection::Kind::Newer: return {.newer = inspection.why};
      case StoreInspection::Kind::Store: break;
    }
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

// Another program's lock is usually brief (the reminder tool holds it for a
// moment): at launch, where no frame waits, it is waited for this long.
constexpr auto kLaunchLockWait = std::chrono::milliseconds(250);

Attempt TryOpenWaitingForALock(const std::string& path) {
  const auto giveUp = std::chrono::steady_clock::now() + kLaunchLockWait;
  Attempt attempt = TryOpen(path);
  while (attempt.locked && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    attempt = TryOpen(path);
  }
  return attempt;
}

// The player's store when it can be read but not written (a read-only file or
// medium, a lock held by another program, a newer version's store), or
// nothing. A file that may be changed by someone else is opened read-only;
// one that cannot even get its lock files (a read-only medium) is read as immutable.
std::shared_ptr<Database> OpenForReading(const std::string& path) {
  std::error_code missing;
  if (!fs::is_regular_file(path, missing)) return nullptr;
  for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::Immutable}) {
    try {
      auto database = std::make_shared<Database>(path, mode);
      const auto kind = InspectStore(*database).kind;
      if (kind == StoreInspection::Kind::Store && HasStoreSchema(*database)) return database;
      if (kind == StoreInspection::Kind::Newer) return database;
      return nullptr;
    } catch (const StoreError&) {
      // Try the next way, or give up on reading.
    }
  }
  return nullptr;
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
  std::shared_ptr<Database> database = OpenForReading(path);
  // What failed first says little once the file turns out readable (the log
  // files of a read-only medium cannot be made, say): say what it is instead.
  const std::string shownWhy =
      !database ? why : locked ? "another program is using it" : "it can be read but not written";
  errors << "Snipnet: cannot keep preferences at " << path << " (" << shownWhy << "); ";
  if (database && locked) {
    errors << "playing with the progress stored there, and saving once that program lets go\n";
    database->RefuseWrites("another program is using the store", true);  // see ReopenForWriting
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

// A store kept by a newer version of the game: its progress is played with,
// and nothing is written, so that version finds it as it left it.
std::shared_ptr<Database> OpenNewerStore(const std::string& path, const std::string& what, std::ostream& errors) {
  std::shared_ptr<Database> database = OpenForReading(path);
  if (!database) return FallBack(path, "it was written by a newer version of Snipnet (" + what + ") and cannot be read",
                                 kNewerVersion, errors);
  errors << "Snipnet: the preference store " << path << " was written by a newer version of Snipnet (" << what
         << "); playing with the progress stored there, but it is left as it is, so " << kNothingSaved << "\n";
  database->RefuseWrites(kNewerVersion);
  return database;
}

std::optional<std::string> CreateParentFolders(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) return std::nullopt;
  std::error_code error;
  fs::create_directories(parent, error);
  if (error) return "cannot create folder " + parent.string() + ": " + error.message();
  return std::nullopt;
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
  if (first.newer) return OpenNewerStore(path, *first.newer, errors);
  if (!first.damage) return FallBack(path, first.failure, first.failure, first.locked, errors);

  const std::string aside = DamagedStoreName(path, std::chrono::system_clock::now());
  std::error_code moveError;
  if (!MoveStoreFileAside(path, aside, moveError)) {
    return FallBack(path, *first.damage + ", and it could not be moved aside: " + moveError.message(),
                    "the store is damaged", errors);
  }
  Attempt fresh = TryOpen(path);
  if (!fresh.database) {
    const std::string why = fresh.damage ? *fresh.damage : fresh.failure;
    return FallBack(path, "damaged file moved to " + aside + ", but a fresh one failed: " + why,
                    fresh.damage ? "the store is damaged" : fresh.failure, errors);
  }
  errors << "Snipnet: the preference store " << path << " was unreadable (" << *first.damage << "); moved it to "
         << aside << " and started a fresh store\n";
  return fresh.database;
}

bool ReopenForWriting(Database& database) {
  if (!database.refusedUntilUnlocked()) return false;
  try {
    Attempt attempt = TryOpen(database.path());
    if (!attempt.database) return false;
    database.ReplaceWith(std::move(*attempt.database));
    return true;
  } catch (const ForeignStoreFile&) {
    return false;  // changed into something else meanwhile: stays read-only
  }
}

}  // namespace snipnet
