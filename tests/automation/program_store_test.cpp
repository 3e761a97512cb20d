// The real program over stores it must not trust: stored reminder texts that
// would drive the terminal, and a database that belongs to something else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/open_store.h"
#include "program_pipe.h"

namespace snipnet {
namespace {
namespace fs = std::filesystem;

// A file in a folder of the running test's own (the suite's tests run at once).
std::string Scratch(const std::string& name) {
  // current_test_info() is null outside a running test, so this may only be called from a test's
  // body.
  const fs::path dir = fs::path(SNIPNET_TEST_TMP) / "program-store" /
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::create_directories(dir);
  const std::string path = (dir / name).string();
  // The empty suffix removes the database itself. A leftover -wal file must go too, or SQLite
  // could take it for part of the new database.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
  return path;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

testing::ProgramRun RunSnipnet(std::vector<std::string> args) { return testing::RunProgram(std::move(args), Scratch("program")); }

TEST(ProgramStore, StoredReminderTextsAreListedWithTheirControlCharactersEscaped) {
  const std::string path = Scratch("reminders.sqlite3");
  {
    std::ostringstream errors;
    auto store = OpenStore(path, errors);
    // The literal is split after \x9b because a hex escape takes every hex digit that follows, and
    // "31" would join it.
    store.reminders->Schedule(3600, "\x1b[2J\x1b]0;title\x07", "one\r\ntwo \xff \xc2\x9b" "31m caf\xc3\xa9 \"q\" \\",
                              Color(1, 1, 1), ReminderIcon::Star);
  }
  const auto [status, out, err] = RunSnipnet({"reminders", "--prefs", path});
  ASSERT_EQ(status, 0) << err;
  // The last byte is left out as the newline that ends the listing; a newline anywhere earlier
  // fails, so the reminder must stay on one line.
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    EXPECT_FALSE(c < 0x20 || c == 0x7f) << "raw control byte " << int(c) << " at " << i << ": " << out;
  }
  // The loop above cannot catch this one: U+009B is the bytes c2 9b in UTF-8, both above 0x7f.
  EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos) << "a C1 control passed";
  EXPECT_NE(out.find(R"("\x1b[2J\x1b]0;title\x07")"), std::string::npos) << out;
  EXPECT_NE(out.find(R"("one\x0d\ntwo \xff \u{9b}31m café \"q\" \\")"), std::string::npos) << out;
}

TEST(ProgramStore, AForeignDatabaseGivenAsTheStoreIsRefusedAndLeftUntouched) {
  const std::string path = Scratch("notes.db");
  {
    // The block closes this connection before the file's bytes are taken for comparison.
    Database foreign(path);
    foreign.Execute("CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('keep me')");
  }
  const std::string before = ReadAll(path);
  const std::vector<std::vector<std::string>> modes = {{"--headless", "--control"}, {"reminders"}};
  // Each args is a copy, so the appended options leave modes unchanged.
  for (auto args : modes) {
    SCOPED_TRACE(args[0]);
    args.insert(args.end(), {"--prefs", path});
    const auto [status, out, err] = RunSnipnet(args);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("is not a Snipnet preference store"), std::string::npos) << err;
    // Whole bytes are compared because a query would miss some changes, such as a switch to WAL
    // mode, which SQLite records in the file's header.
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_FALSE(fs::exists(path + "-wal"));
  }
}

}  // namespace
}  // namespace snipnet
