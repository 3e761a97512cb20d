#pragma once
// Moving a damaged database file out of the way, so a fresh one can take its
// place and the old one stays for a look.
#include <chrono>
#include <string>
#include <system_error>

namespace snipnet {

// "<path>.corrupt-YYYYMMDD-HHMMSS" in local time, with "-2", "-3", ... added
// when that name is already taken.
std::string DamagedStoreName(const std::string& path, std::chrono::system_clock::time_point when);

// Renames `path` to `aside`, and its -wal, -shm and -journal companions to
// `aside` with the same suffixes (a leftover log must never be replayed into
// the fresh database). Sets `error` and returns false when the path stays taken.
bool MoveStoreFileAside(const std::string& path, const std::string& aside, std::error_code& error);

}  // namespace snipnet
