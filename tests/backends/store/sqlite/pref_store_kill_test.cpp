// A process killed in the middle of a stream of sets keeps every set that had
// returned before the kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <sstream>
#include <string>

#include "backends/store/sqlite/open_store.h"
#include "pref_values.h"
#include "support/scratch_folder.h"

namespace snipnet {
namespace {

using testing::Describe;
using testing::SameStoredValue;
using testing::ScratchFolder;

constexpr int kAcknowledgementsBeforeKill = 400;

std::string KeyFor(int index) { return "key-" + std::to_string(index); }

// The value the writer stores under KeyFor(index); both sides compute it, so
// the pipe carries only the index of each acknowledged set.
PrefValue ValueFor(int index) {
  switch (index % 3) {
    case 0: return {index * 7919 - 1000000};
    case 1: return {static_cast<float>(index) * 0.37f};
    default: return {"v'" + std::to_string(index) + "\"; --"};
  }
}

// Runs in the forked child: sets keys one after another and reports each one
// on `ackFd` only once its set has returned. Never returns.
[[noreturn]] void StreamSets(const std::string& path, int ackFd) try {
  std::ostringstream errors;
  auto store = OpenStore(path, errors);
  if (!errors.str().empty()) _exit(2);
  for (int index = 0;; ++index) {
    const PrefValue value = ValueFor(index);
    switch (value.type()) {
      case PrefType::Int: store.prefs->SetInt(KeyFor(index), std::get<int>(value.value)); break;
      case PrefType::Float: store.prefs->SetFloat(KeyFor(index), std::get<float>(value.value)); break;
      case PrefType::String: store.prefs->SetString(KeyFor(index), std::get<std::string>(value.value)); break;
    }
    const std::string line = std::to_string(index) + "\n";
    if (write(ackFd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
  }
} catch (...) {
  _exit(4);  // never unwind into the test framework's copy in the child
}

// Reads acknowledged indices until `count` are in, kills the writer, then
// takes the ones it managed to write before dying.
std::set<int> CollectThenKill(int ackFd, pid_t writer, int count) {
  std::set<int> acknowledged;
  std::string pending;
  bool killed = false;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(ackFd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    pending.append(buffer, static_cast<size_t>(got));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      acknowledged.insert(std::stoi(pending.substr(0, end)));
    }
    if (!killed && static_cast<int>(acknowledged.size()) >= count) {
      kill(writer, SIGKILL);
      killed = true;
    }
  }
  return acknowledged;  // a half-written last line is not an acknowledgement
}

TEST(SqlitePrefStoreDurability, KilledWriterLosesNoAcknowledgedSet) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    close(fds[0]);
    StreamSets(path, fds[1]);
  }
  close(fds[1]);
  const std::set<int> acknowledged = CollectThenKill(fds[0], writer, kAcknowledgementsBeforeKill);
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer stopped on its own (status " << status << ") after " << acknowledged.size() << " sets";
  ASSERT_GE(static_cast<int>(acknowledged.size()), kAcknowledgementsBeforeKill);

  std::ostringstream errors;
  auto reopened = OpenStore(path, errors);
  EXPECT_EQ(errors.str(), "");
  int lost = 0;
  const auto all = reopened.prefs->All();
  for (int index : acknowledged) {
    const auto found = all.find(KeyFor(index));
    if (found == all.end() || !SameStoredValue(found->second, ValueFor(index))) {
      ++lost;
      ADD_FAILURE() << KeyFor(index) << " was acknowledged as " << Describe(ValueFor(index)) << " but reads "
                    << (found == all.end() ? std::string("missing") : Describe(found->second));
      if (lost > 5) break;
    }
  }
  // At most the one set in flight at the kill may have landed unacknowledged.
  EXPECT_LE(all.size(), acknowledged.size() + 1);
}

}  // namespace
}  // namespace snipnet
