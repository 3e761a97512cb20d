// Opening the store at a damaged file or an unusable location: the game must
// start anyway, and say once what happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <regex>
#include <sstream>

#include "backends/store/sqlite/damaged_store_file.h"
#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/open_store.h"
#include "support/scratch_folder.h"

namespace snipnet {
namespace {
namespace fs = std::filesystem;

using testing::ReadWholeFile;
using testing::ScratchFolder;
using testing::WriteWholeFile;

// Opens the store on scratch folders prepared with damaged files or unusable paths, then checks
// the message on the error stream, what is left on disk and what the returned store can do. Small
// maker functions write each kind of damage, and a DamageCase pairs a maker with words its message
// must contain. Where a file is read or opened again, an inner block or a temporary closes the
// first store beforehand. Random content comes from a seeded generator, so a test can produce the
// same bytes a second time and compare.
std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
  return bytes;
}

// The result is a sound SQLite file, so neither its header nor an integrity check gives it away;
// only the table's definition does. The connection closes on return, before the caller reads the
// file's bytes.
void MakeWrongShapedTable(const std::string& path) {
  Database database(path);
  database.Execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
  database.Execute("INSERT INTO prefs VALUES('MaxScore', 3)");
}

// A real store whose first table page is overwritten: the header still reads
// as a database, only the integrity check can tell.
void MakeDamagedTablePage(const std::string& path) {
  {
    // This block closes the store before the raw bytes are read and rewritten; an open connection
    // could still hold pages in a log or write over the damage.
    std::ostringstream errors;
    auto store = OpenStore(path, errors);
    // The values alone come to 500 * 40 = 20000 bytes, enough to pass the size check of 3 * 4096 =
    // 12288 below.
    for (int i = 0; i < 500; ++i) store.prefs->SetString("key" + std::to_string(i), std::string(40, 'x'));
  }
  std::string bytes = ReadWholeFile(path);
  constexpr size_t kPageSize = 4096;
  // ASSERT_ macros need a void function and return from this one only, not from the test that
  // called it.
  ASSERT_GT(bytes.size(), 3 * kPageSize);
  // Overwrites bytes 4096 to 8191, the second page. The first page, with the file header and the
  // schema, stays intact.
  std::fill_n(bytes.begin() + kPageSize, kPageSize, '\x7f');
  WriteWholeFile(path, bytes);
}

struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* reasonFragment;
};

// A final newline adds no empty entry and empty text gives no entries, so a size of 1 means one
// message whether or not it ends its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(StoreRecovery, DamagedFileIsMovedAsideAndAFreshStoreTakesItsPlace) {
  const DamageCase cases[] = {
      {"random bytes", [](const std::string& p) { WriteWholeFile(p, RandomBytes(16384, 7)); }, "not a database"},
      {"text file", [](const std::string& p) { WriteWholeFile(p, "MaxScore=12\nMoney=3\n"); }, "not a database"},
      {"prefs table of another shape", MakeWrongShapedTable, "unexpected shape"},
      {"damaged table page", MakeDamagedTablePage, "integrity check"},
  };
  for (const DamageCase& damage : cases) {
    SCOPED_TRACE(damage.name);
    ScratchFolder folder;
    const std::string path = folder.File("prefs.sqlite3");
    damage.make(path);
    // Read before OpenStore runs, because opening moves this file away and puts a new one under
    // the same path.
    const std::string original = ReadWholeFile(path);

    std::ostringstream errors;
    {
      auto store = OpenStore(path, errors);
      store.prefs->SetInt("MaxScore", 99);
      store.reminders->Schedule(60, "t", "m", Color(), ReminderIcon::Star);
      // The file with the damaged page held 500 keys, so a count of 1 also shows that nothing old
      // was carried over.
      EXPECT_EQ(store.prefs->All().size(), 1u);
    }
    const auto lines = Lines(errors.str());
    ASSERT_EQ(lines.size(), 1u) << errors.str();
    std::smatch match;
    // Captures the new name from the message, stamp included, as in
    // prefs.sqlite3.corrupt-20260101-000000. The \S+ part needs a scratch path without spaces.
    ASSERT_TRUE(std::regex_search(lines[0], match, std::regex(R"((\S+\.corrupt-\d{8}-\d{6}))"))) << lines[0];
    const std::string aside = match[1];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the kept file lies beside the original.
    EXPECT_EQ(aside.rfind(path + ".corrupt-", 0), 0u) << aside;
    // The space after the path matters: the new name begins with the same path but goes on with a
    // dot, so it can't satisfy this check.
    EXPECT_NE(lines[0].find(path + " "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(damage.reasonFragment), std::string::npos) << lines[0];
    EXPECT_EQ(ReadWholeFile(aside), original) << "the damaged file must be kept as it was";

    std::ostringstream again;
    auto reopened = OpenStore(path, again);
    EXPECT_EQ(again.str(), "") << "the fresh store must open cleanly";
    EXPECT_EQ(reopened.prefs->GetInt("MaxScore"), 99);
    EXPECT_EQ(reopened.reminders->Pending().size(), 1u);
  }
}

TEST(StoreRecovery, CompanionFilesMoveWithTheDamagedFile) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  const std::string aside = folder.File("prefs.sqlite3.corrupt-20260101-000000");
  const std::string suffixes[] = {"", "-wal", "-shm"};
  // Each file gets content that names its suffix, so a log moved to the wrong name would show up
  // below.
  for (const std::string& suffix : suffixes) WriteWholeFile(path + suffix, "content" + suffix);
  std::error_code error;
  ASSERT_TRUE(MoveStoreFileAside(path, aside, error)) << error.message();
  for (const std::string& suffix : suffixes) {
    SCOPED_TRACE(suffix);
    EXPECT_FALSE(fs::exists(path + suffix)) << "a leftover log would be replayed into the fresh store";
    EXPECT_EQ(ReadWholeFile(aside + suffix), "content" + suffix);
  }
}

TEST(StoreRecovery, RepeatedDamageKeepsEveryDamagedFile) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  // Both rounds can fall within one second and so get the same stamp; the second file must then
  // take another name instead of replacing the first. The second write also lands on the fresh
  // store that the first round left.
  for (unsigned seed : {1u, 2u}) {
    WriteWholeFile(path, RandomBytes(4096, seed));
    std::ostringstream errors;
    // The returned store is a temporary that ends with this statement, so the file is closed
    // before the next round overwrites it.
    OpenStore(path, errors);
    ASSERT_EQ(Lines(errors.str()).size(), 1u);
  }
  std::set<std::string> kept;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    if (entry.path().string().find(".corrupt-") != std::string::npos) kept.insert(ReadWholeFile(entry.path()));
  }
  // Compares contents and not names, since the names depend on the clock. The two seeds give
  // different bytes, so a lost file would leave the set one short.
  EXPECT_EQ(kept, (std::set<std::string>{RandomBytes(4096, 1), RandomBytes(4096, 2)}));
}

TEST(StoreRecovery, TakenAsideNameGetsANumber) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  // One fixed time serves all the calls, so the stamp stays the same and only the files already
  // present can change the name.
  const auto when = std::chrono::system_clock::now();
  const std::string first = DamagedStoreName(path, when);
  EXPECT_TRUE(std::regex_match(first, std::regex(".*/prefs\\.sqlite3\\.corrupt-\\d{8}-\\d{6}"))) << first;
  WriteWholeFile(first, "taken");
  EXPECT_EQ(DamagedStoreName(path, when), first + "-2");
  WriteWholeFile(first + "-2", "taken");
  EXPECT_EQ(DamagedStoreName(path, when), first + "-3");
}

TEST(StoreRecovery, UnusableLocationGivesOneMessageAndAnInMemoryStore) {
  ScratchFolder folder;
  // Two ways to be unusable: the first path needs folders beneath a regular file, which can't be
  // created, and the second is itself a folder and can't be opened as a file.
  WriteWholeFile(folder.path() / "plain-file", "not a folder");
  fs::create_directories(folder.path() / "folder-named-like-the-store");
  const std::string unusable[] = {
      (folder.path() / "plain-file" / "Snipnet" / "prefs.sqlite3").string(),
      (folder.path() / "folder-named-like-the-store").string(),
  };
  for (const std::string& path : unusable) {
    SCOPED_TRACE(path);
    std::ostringstream errors;
    auto store = OpenStore(path, errors);
    const auto lines = Lines(errors.str());
    ASSERT_EQ(lines.size(), 1u) << errors.str();
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("in-memory"), std::string::npos) << lines[0];

    store.prefs->SetFloat("Music", 0.75f);
    // 0.75 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(store.prefs->GetFloat("Music"), 0.75f);
    store.reminders->Schedule(86400, "", "", Color(0.5f, 0.5f, 0.5f), ReminderIcon::Bell);
    EXPECT_EQ(store.reminders->Pending().size(), 1u);
  }
  // The failed openings must leave the user's file and folder as they were, with no stray database
  // or log inside.
  EXPECT_EQ(ReadWholeFile(folder.path() / "plain-file"), "not a folder");
  EXPECT_TRUE(fs::is_empty(folder.path() / "folder-named-like-the-store"));
}

TEST(StoreRecovery, MissingParentFoldersAreCreated) {
  ScratchFolder folder;
  const std::string path = (folder.path() / "home" / ".local" / "share" / "Snipnet" / "prefs.sqlite3").string();
  std::ostringstream errors;
  {
    auto store = OpenStore(path, errors);
    store.prefs->SetInt("version", 2);
  }
  EXPECT_EQ(errors.str(), "");
  EXPECT_TRUE(fs::is_regular_file(path));
  // The temporary store lives until the end of the whole expression, long enough for the read
  // through its prefs.
  EXPECT_EQ(OpenStore(path, errors).prefs->GetInt("version"), 2);
}

// A folder given with or without its final slash must lead to the same path, with one slash before
// the file name.
TEST(StoreRecovery, DefaultPathLiesInTheUserDataFolder) {
  const std::pair<std::string, std::string> cases[] = {
      {"/home/ada/.local/share/Snipnet/Snipnet/", "/home/ada/.local/share/Snipnet/Snipnet/prefs.sqlite3"},
      {"/home/ada/.local/share/Snipnet/Snipnet", "/home/ada/.local/share/Snipnet/Snipnet/prefs.sqlite3"},
  };
  for (const auto& [folder, expected] : cases) EXPECT_EQ(DefaultStorePath(folder), expected);
}

}  // namespace
}  // namespace snipnet
