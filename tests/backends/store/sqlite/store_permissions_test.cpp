// A location the player may not write to. Tests run as root, which ignores
// permissions, so each case opens the store in a child process that has
// dropped to an unprivileged user first.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sstream>

#include "backends/store/sqlite/open_store.h"
#include "support/scratch_folder.h"

namespace snipnet {
namespace {
namespace fs = std::filesystem;

using testing::ScratchFolder;

constexpr uid_t kNobody = 65534;

struct UnprivilegedOpen {
  std::string errors;
  int exitStatus = -1;  // 0 when the store it got kept a value for the session
};

// The child sets a value and exits 0 when it reads back, and when the store
// it got holds `maxScore` (the player's progress, or 0 in memory).
UnprivilegedOpen OpenAsNobody(const std::string& path, int maxScore) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    int status = 3;
    try {
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
      std::ostringstream errors;
      auto store = OpenStore(path, errors);
      store.prefs->SetInt("Level", 4);
      status = store.prefs->GetInt("Level") == 4 && store.prefs->GetInt("MaxScore") == maxScore ? 0 : 1;
      const std::string text = errors.str();
      if (write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) status = 4;
    } catch (...) {
      status = 5;
    }
    _exit(status);
  }
  close(fds[1]);
  UnprivilegedOpen result;
  char buffer[1024];
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    result.errors.append(buffer, static_cast<size_t>(got));
  }
  close(fds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  return result;
}

void MakeStoreWithValue(const std::string& path) {
  std::ostringstream errors;
  OpenStore(path, errors).prefs->SetInt("MaxScore", 77);
}

struct PermissionCase {
  const char* name;
  std::function<void(const fs::path& folder, const std::string& path)> arrange;
  const char* saying;  // in the one message
};

constexpr const char* kInMemory = "using an in-memory store, so nothing will be saved";
constexpr const char* kReadOnly = "playing with the progress stored there, but nothing will be saved";

// A store that can be read but not written is played with the player's
// progress; where there is none to read, the game plays from memory.
TEST(StorePermissions, UnwritableLocationGivesOneMessageAndPlaysWithWhatItCanRead) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to switch to an unprivileged user";
  const PermissionCase cases[] = {
      {"folder without write permission",
       [](const fs::path& folder, const std::string&) { fs::permissions(folder, fs::perms(0555)); }, kInMemory},
      {"writable file in a read-only folder",
       [](const fs::path& folder, const std::string& path) {
         MakeStoreWithValue(path);
         fs::permissions(path, fs::perms(0666));
         fs::permissions(folder, fs::perms(0555));
       },
       kReadOnly},
      {"read-only file in a writable folder",
       [](const fs::path& folder, const std::string& path) {
         MakeStoreWithValue(path);
         fs::permissions(path, fs::perms(0444));
         fs::permissions(folder, fs::perms(0777));
       },
       kReadOnly},
  };
  for (const PermissionCase& permission : cases) {
    SCOPED_TRACE(permission.name);
    ScratchFolder scratch;
    const fs::path folder = scratch.path() / "Snipnet";
    fs::create_directories(folder);
    const std::string path = (folder / "prefs.sqlite3").string();
    permission.arrange(folder, path);
    const bool hadStore = fs::exists(path);

    const UnprivilegedOpen opened = OpenAsNobody(path, hadStore ? 77 : 0);
    EXPECT_EQ(opened.exitStatus, 0) << "the store must read the progress and keep the session's values";
    EXPECT_EQ(std::count(opened.errors.begin(), opened.errors.end(), '\n'), 1) << opened.errors;
    EXPECT_NE(opened.errors.find(path), std::string::npos) << opened.errors;
    EXPECT_NE(opened.errors.find(permission.saying), std::string::npos) << opened.errors;

    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << "a readable store was moved aside";
    }
    if (hadStore) {
      std::ostringstream errors;
      const auto reopened = OpenStore(path, errors);
      EXPECT_EQ(reopened.prefs->GetInt("MaxScore"), 77) << "the player's store must be untouched";
      EXPECT_FALSE(reopened.prefs->HasKey("Level")) << "nothing may be written";
    }
  }
}

}  // namespace
}  // namespace snipnet
