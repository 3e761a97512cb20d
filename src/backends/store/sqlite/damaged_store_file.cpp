/*
 * Picks a free, time-stamped name for a damaged database, then moves the main file and its
 * companions there.
 */
#include "backends/store/sqlite/damaged_store_file.h"

#include <array>
#include <ctime>
#include <filesystem>

namespace snipnet {
namespace fs = std::filesystem;

std::string DamagedStoreName(const std::string& path, std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".corrupt-" + stamp.data();
  std::string candidate = base;
  std::error_code ignored;
  // The link itself is checked, not its target, so a dangling symbolic link also counts as taken.
  for (int attempt = 2; fs::exists(fs::symlink_status(candidate, ignored)); ++attempt) {
    candidate = base + "-" + std::to_string(attempt);
  }
  return candidate;
}

bool MoveStoreFileAside(const std::string& path, const std::string& aside, std::error_code& error) {
  // The main file goes first: if it cannot be moved, the companions stay beside it untouched.
  fs::rename(path, aside, error);
  if (error) return false;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string companion = path + suffix;
    std::error_code missing;
    if (!fs::exists(fs::symlink_status(companion, missing))) continue;
    fs::rename(companion, aside + suffix, error);
    if (!error) continue;
    // A companion that cannot be renamed is deleted, since it must not stay beside the fresh
    // database. Success clears the rename's error; failure returns false with the main file
    // already moved.
    fs::remove(companion, error);
    if (error) return false;
  }
  return true;
}

}  // namespace snipnet
