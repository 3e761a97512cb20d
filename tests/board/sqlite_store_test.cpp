// What only the SQLite store has to face: a process killed right after it
// answered, and files that are not a board or cannot be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <stdexcept>

#include "board/sqlite/sqlite_board_store.h"
#include "board/sqlite/sqlite_connection.h"
#include "store_kinds.h"
#include "support/small_disk.h"

namespace snipnet::board {
namespace {

using snipnet::testing::ReadWholeFile;
using snipnet::testing::ScratchFolder;
using snipnet::testing::SmallDisk;
using snipnet::testing::WriteWholeFile;

// A floor, not an exact count: one read can bring several lines, so the parent may have counted
// more than 40 when it kills the child.
constexpr int kAnswersBeforeKill = 40;

std::string RunId(int index) { return "run-" + std::to_string(index); }

// In the forked child: adds runs one after another and reports each on
// `answers` only once AddRun has answered. Never returns.
[[noreturn]] void SendRuns(const std::string& file, int answers) try {
  SqliteBoardStore store(file);
  for (int index = 0;; ++index) {
    // The index alone gives player and score, so the parent can check a run without being told
    // more: run 12 belongs to p5 and scores 12.
    store.AddRun(MakeRun(RunId(index), "p" + std::to_string(index % 7), index % 50));
    const std::string line = std::to_string(index) + "\n";
    // _exit skips the exit handlers and stream buffers inherited from the test process. Status 3
    // means the pipe failed, 4 that the store threw.
    if (write(answers, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
  }
} catch (...) {
  _exit(4);  // never unwind into the test framework's copy in the child
}

// SIGKILL cannot be caught, so no destructor or late flush runs in the child: a run found
// afterwards had left the process before the kill.
TEST(SqliteStoreTest, EveryRunAnsweredSurvivesTheProcessKilledRightAfter) {
  SqliteKind kind;
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t sender = fork();
  ASSERT_GE(sender, 0);
  if (sender == 0) {
    close(pipe[0]);
    SendRuns(kind.file(), pipe[1]);
  }
  // While the parent holds a write end, read never reports end of file, and a child that ended
  // early would leave the loop below waiting forever.
  close(pipe[1]);
  int answered = 0;
  std::string pending;
  char chunk[256];
  while (answered < kAnswersBeforeKill) {
    const ssize_t got = read(pipe[0], chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the sender ended: the status below tells why
    // Counting newlines rather than parsing keeps the count right when a chunk cuts a line in two:
    // "1" and then "2\n" add one.
    for (ssize_t i = 0; i < got; ++i) answered += chunk[i] == '\n';
  }
  // A child that ended by itself is not yet reaped, so its pid still belongs to it and waitpid
  // gives its own exit status instead of the signal.
  kill(sender, SIGKILL);
  int status = 0;
  waitpid(sender, &status, 0);
  close(pipe[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the sender ended by itself, status " << status;
  ASSERT_GE(answered, kAnswersBeforeKill);

  const std::unique_ptr<BoardStore> store = kind.Open();
  for (int index = 0; index < answered; ++index) {
    const std::optional<RunSummary> run = store->FindRun(RunId(index));
    ASSERT_TRUE(run) << RunId(index) << " was answered";
    EXPECT_EQ(run->score, index % 50);
  }
  // Indexes 0 to 6 already bring in all seven players, and a player has one line however many runs
  // were added.
  EXPECT_EQ(store->Top("all", 100).size(), 7u);
}

TEST(SqliteStoreTest, AFileThatIsNoBoardIsRefusedByNameAndLeftAsItWas) {
  struct Stranger {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const Stranger strangers[] = {
      {"not a database", [](const std::string& f) { WriteWholeFile(f, "a note, and not a board at all\n"); }},
      {"another program's database",
       [](const std::string& f) { SqliteConnection(f).Execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); }},
      {"a board of a later layout",
       [](const std::string& f) {
         // The braces matter: with parentheses this would declare a variable named f. The
         // temporary closes the new board before the next line changes its version.
         SqliteBoardStore{f};
         SqliteConnection(f).Execute("PRAGMA user_version=2");
       }},
  };
  for (const Stranger& stranger : strangers) {
    SCOPED_TRACE(stranger.what);
    ScratchFolder folder;
    const std::string file = folder.File("stranger.db");
    stranger.make(file);
    const std::string bytes = ReadWholeFile(file);
    try {
      SqliteBoardStore store(file);
      ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
    // Compared byte for byte, so that even a change to the database header made before the refusal
    // shows.
    EXPECT_EQ(ReadWholeFile(file), bytes) << "the file was changed";
  }
}

TEST(SqliteStoreTest, AFileItCannotWriteIsRefusedByName) {
  SmallDisk disk("board-read-only");
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  const std::string board = disk.File("board.sqlite3");
  SqliteBoardStore{board}.AddRun(MakeRun("a1", "ann", 10));
  ASSERT_TRUE(disk.SetReadOnly(true));
  // One file exists and opens for reading at best, the other would have to be created.
  for (const std::string& file : {board, disk.File("new.sqlite3")}) {
    try {
      SqliteBoardStore store(file);
      ADD_FAILURE() << "opened " << file;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
  }
  ASSERT_TRUE(disk.SetReadOnly(false));
}

}  // namespace
}  // namespace snipnet::board
