/*
 * Opens the store file in at most two attempts and otherwise falls back to a database in memory.
 * An attempt yields a usable database, a damage report or another failure, and damage alone leads
 * to the file being moved aside and a second attempt on the same path. Any other failure leaves
 * the file where it is, since its contents may be good. Each fallback or replacement writes a
 * single line to the error stream; a plain success writes none.
 */
#include "platform/store/store_database.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/store/damaged_store_file.h"
#include "platform/store/store_error.h"
#include "platform/store/store_schema.h"

namespace snipnet {
namespace {
namespace fs = std::filesystem;

// What became of one attempt to open the file.
struct Attempt {
  std::shared_ptr<Database> database;  // set when the file is usable
  std::optional<std::string> damage;   // set when the file must be moved aside
  std::string failure;                 // otherwise, why the location cannot be used
};

// The damage check comes before the schema step because CREATE TABLE IF NOT EXISTS would accept a
// table of the wrong shape without complaint. On a failed attempt the local pointer is dropped on
// return, so this function keeps no hold on the file when the caller goes on to move it.
Attempt TryOpen(const std::string& path) {
  try {
    auto database = std::make_shared<Database>(path);
    if (auto damage = FindStoreDamage(*database)) return {nullptr, damage, {}};
    if (database->readOnly()) return {nullptr, std::nullopt, "the file is read-only"};
    CreateStoreSchema(*database);
    // Take and release the write lock, so a file we may read but not change
    // is found now rather than at the first set.
    database->Execute("BEGIN IMMEDIATE; COMMIT");
    return {database, std::nullopt, {}};
  } catch (const StoreError& error) {
    // Splits errors thrown at any step above: damage codes let the caller replace the file, while
    // others, such as a lock held elsewhere, must not cost the player a good file.
    if (error.IsDamage()) return {nullptr, error.what(), {}};
    return {nullptr, std::nullopt, error.what()};
  }
}

std::shared_ptr<Database> OpenInMemory() {
  auto database = std::make_shared<Database>(Database::kInMemoryPath);
  CreateStoreSchema(*database);
  return database;
}

std::shared_ptr<Database> FallBackToMemory(const std::string& path, const std::string& why, std::ostream& errors) {
  errors << "Snipnet: cannot keep preferences at " << path << " (" << why
         << "); using an in-memory store, so nothing will be saved this session\n";
  return OpenInMemory();
}

std::optional<std::string> CreateParentFolders(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  // A bare file name has no parent part, so there is nothing to create. Folders that already exist
  // are not an error for create_directories.
  if (parent.empty()) return std::nullopt;
  std::error_code error;
  fs::create_directories(parent, error);
  if (error) return "cannot create folder " + parent.string() + ": " + error.message();
  return std::nullopt;
}

}  // namespace

std::shared_ptr<Database> OpenStoreDatabase(const std::string& path, std::ostream& errors) {
  if (path == Database::kInMemoryPath) return OpenInMemory();
  if (path.empty()) return FallBackToMemory("an empty path", "no file name given", errors);
  if (auto failure = CreateParentFolders(path)) return FallBackToMemory(path, *failure, errors);

  Attempt first = TryOpen(path);
  if (first.database) return first.database;
  if (!first.damage) return FallBackToMemory(path, first.failure, errors);

  const std::string aside = DamagedStoreName(path, std::chrono::system_clock::now());
  std::error_code moveError;
  if (!MoveStoreFileAside(path, aside, moveError)) {
    return FallBackToMemory(path, *first.damage + ", and it could not be moved aside: " + moveError.message(),
                            errors);
  }
  Attempt fresh = TryOpen(path);
  // Damage in the fresh file is not moved aside again, so the opening cannot loop; either kind of
  // failure ends in memory.
  if (!fresh.database) {
    const std::string why = fresh.damage ? *fresh.damage : fresh.failure;
    return FallBackToMemory(path, "damaged file moved to " + aside + ", but a fresh one failed: " + why, errors);
  }
  errors << "Snipnet: the preference store " << path << " was unreadable (" << *first.damage << "); moved it to "
         << aside << " and started a fresh store\n";
  return fresh.database;
}

}  // namespace snipnet
