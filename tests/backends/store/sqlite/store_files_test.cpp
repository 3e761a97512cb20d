// What the store finds at its path before it writes a byte: something else's
// database (refused, and left byte for byte as it was, companions and all),
// or the store as a newer version of the game keeps it (played read-only,
// never moved aside).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/open_store.h"
#include "backends/store/sqlite/sqlite_pref_store.h"
#include "backends/store/sqlite/store_database.h"
#include "support/scratch_folder.h"

namespace snipnet {
namespace {
namespace fs = std::filesystem;

using testing::ReadWholeFile;
using testing::ScratchFolder;

// Every file in the folder with its bytes; a log's shared-memory index
// (-shm), which every reader rebuilds, by name only.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The empty string still records that a -shm file is there, so a comparison notices one that
    // appears or goes but not a change in its bytes. A -wal or -journal file is compared in full.
    files[name] = name.ends_with("-shm") ? "" : ReadWholeFile(entry.path());
  }
  return files;
}

// The store is local and destroyed on return, so the tests change and photograph the file after
// the game's side has let go of it. The tests below look for the 600 and the 9 again.
void MakePlayerStore(const std::string& path) {
  std::ostringstream errors;
  auto store = OpenStore(path, errors);
  store.prefs->SetInt("Money", 600);
  store.prefs->SetString("Lock0", "locked");
  store.prefs->SetInt("Level", 9);
}

// Runs `sql` on the file, then leaves it in `journalMode` with nothing in a log.
void Change(const std::string& path, const std::string& sql, const char* journalMode) {
  // The default open mode creates the file when there is none, which the cases without a player
  // store rely on.
  Database raw(path);
  raw.Execute(sql.c_str());
  // The journal mode is set after the SQL. WAL mode is recorded in the file's header, so the next
  // connection finds the file in it without asking.
  raw.Execute((std::string("PRAGMA journal_mode=") + journalMode).c_str());
  // Pages left in a log could be copied into the main file by a later open or close, and the byte
  // comparisons would then blame the store for it.
  raw.CheckpointLog();
}

// The recipe for one file: an optional player store first, then `sql` run on top through Change.
// Without a player store the SQL starts from an empty database.
struct FileCase {
  const char* name;
  bool playerStore;  // made by the game first
  std::string sql;
  const char* named;  // in the message
};

TEST(StoreFiles, SomethingElsesDatabaseIsRefusedAndKeptByteForByte) {
  // Triggers that bear the names of the store's own tables show that an object's type counts as
  // well as its name. SQLite refuses to create names starting with sqlite_, so that trigger is
  // made as `keep` and renamed in the schema table, in its name and its SQL alike.
  const FileCase cases[] = {
      {"tables of its own", false,
       "CREATE TABLE contacts(name TEXT, phone TEXT); INSERT INTO contacts VALUES('Ann', '555')", "table contacts"},
      {"a trigger named prefs that drops every write", true,
       "CREATE TRIGGER prefs BEFORE UPDATE ON prefs BEGIN SELECT RAISE(IGNORE); END", "trigger prefs"},
      {"a trigger named reminders that wipes the store", true,
       "CREATE TRIGGER reminders AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END", "trigger reminders"},
      {"a trigger named like SQLite's own objects", true,
       "CREATE TRIGGER keep BEFORE UPDATE ON prefs BEGIN UPDATE prefs SET value = -999 WHERE key = 'Money'; END;"
       "PRAGMA writable_schema = ON;"
       "UPDATE sqlite_schema SET name = 'sqlite_keep', sql = replace(sql, 'keep', 'sqlite_keep') WHERE name = 'keep';"
       "PRAGMA writable_schema = OFF",
       "trigger sqlite_keep"},
      {"a view", true, "CREATE VIEW money AS SELECT value FROM prefs WHERE key = 'Money'", "view money"},
      {"a table of its own beside a prefs table of another shape", false,
       "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); CREATE TABLE contacts(name TEXT)", "table contacts"},
  };
  // Both modes matter because opening a WAL database can create -wal and -shm files beside it,
  // which the folder comparison would report as added. Six cases in two modes make twelve folders.
  for (const char* journalMode : {"DELETE", "WAL"}) {
    for (const FileCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", journal mode " + journalMode);
      ScratchFolder folder;
      const std::string path = folder.File("prefs.sqlite3");
      if (c.playerStore) MakePlayerStore(path);
      Change(path, c.sql, journalMode);
      const auto before = FolderContents(folder.path());

      std::ostringstream errors;
      try {
        // The failure on the next line is reached only if nothing is thrown. An exception of
        // another type passes the handler and fails the test through the framework.
        OpenStore(path, errors);
        ADD_FAILURE() << "taken as the store";
      } catch (const ForeignStoreFile& refused) {
        const std::string what = refused.what();
        EXPECT_NE(what.find("not a Snipnet preference store"), std::string::npos) << what;
        EXPECT_NE(what.find(c.named), std::string::npos) << what;
        EXPECT_NE(what.find("left untouched"), std::string::npos) << what;
      }
      const auto after = FolderContents(folder.path());
      // This pass finds files changed or removed, the second one files added. The second needs
      // names only, since the bytes of every earlier file are compared here.
      for (const auto& [name, bytes] : before) {
        EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << name << " changed or gone";
      }
      for (const auto& [name, bytes] : after) EXPECT_TRUE(before.count(name)) << name << " added";
    }
  }
}

TEST(StoreFiles, ANewerVersionsStoreIsPlayedReadOnlyAndNeverMovedAside) {
  const FileCase cases[] = {
      {"a column more", true, "ALTER TABLE prefs ADD COLUMN changed_at INTEGER", "its prefs table has more columns"},
      {"a table more", true, "CREATE TABLE achievements(id INTEGER PRIMARY KEY, name TEXT)", "table achievements"},
      {"an index more", true, "CREATE INDEX prefs_by_type ON prefs(type)", "index prefs_by_type"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.File("prefs.sqlite3");
    MakePlayerStore(path);
    Change(path, c.sql, "WAL");
    const std::string before = ReadWholeFile(path);
    {
      // The inner block destroys the store before the file is read again, so anything written
      // while closing would show up too.
      std::ostringstream errors;
      auto store = OpenStore(path, errors);
      const std::string said = errors.str();
      EXPECT_NE(said.find(path + " was written by a newer version of Snipnet ("), std::string::npos) << said;
      EXPECT_NE(said.find(c.named), std::string::npos) << said;
      EXPECT_NE(said.find("playing with the progress stored there"), std::string::npos) << said;
      EXPECT_EQ(store.prefs->GetInt("Money"), 600);
      EXPECT_EQ(store.prefs->GetInt("Level"), 9);
      // The new value lives in memory only: the session reads 650 while the file must keep its
      // 600, which the byte comparison below confirms.
      store.prefs->SetInt("Money", 650);
      EXPECT_EQ(store.prefs->GetInt("Money"), 650) << "the session plays on";
      EXPECT_EQ(store.prefs->saveProblem(), "the store is from a newer version of Snipnet");
    }
    EXPECT_EQ(ReadWholeFile(path), before);
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << "moved aside";
    }
  }
}

// Rows far beyond any value the game keeps are left out at read, without
// being loaded, and stay in the file; a long value within the limit reads back.
TEST(StoreFiles, HugeValuesAreLeftOutUnreadAndKept) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  MakePlayerStore(path);
  constexpr int64_t kLimit = SqlitePrefStore::kLongestStoredBytes;
  {
    Database raw(path);
    // SQLite's printf repeats the character as often as the precision says, so ?2 = 5 gives
    // 'xxxxx'. The huge texts are built inside SQLite and never bound from here.
    auto insert = raw.Use("INSERT INTO prefs(key, type, value) VALUES(?1, 'string', printf('%.*c', ?2, 'x'))");
    // JustOver is the shortest value that must be left out and AtTheLimit the longest that must be
    // read, so an off-by-one in the limit fails on one of them.
    const std::pair<std::string, int64_t> rows[] = {
        {"Huge", 8 * kLimit}, {"JustOver", kLimit + 1}, {"AtTheLimit", kLimit}};
    for (const auto& [key, bytes] : rows) {
      insert->Bind(1, key);
      insert->Bind(2, bytes);
      insert->Step();
      // SQLite rejects new bindings on a statement that has been stepped and not reset, so the
      // next row depends on this.
      insert->Reset();
    }
    // Here the key is too long and the value tiny: the limit has to cover keys as well.
    raw.Execute("INSERT INTO prefs(key, type, value) VALUES(printf('%.*c', 2 * 1048576, 'k'), 'int', 5)");
  }
  std::ostringstream errors;
  auto store = OpenStore(path, errors);
  // The three are Huge, JustOver and the row with the 2 MB key.
  EXPECT_NE(errors.str().find("3 values in the preference store " + path + " longer than 1 MB left out"),
            std::string::npos)
      << errors.str();
  EXPECT_EQ(store.prefs->GetInt("Money"), 600);
  EXPECT_EQ(store.prefs->GetString("AtTheLimit").size(), size_t(kLimit));
  EXPECT_FALSE(store.prefs->HasKey("Huge"));
  EXPECT_FALSE(store.prefs->HasKey("JustOver"));
  // Saving must go on working with rows left out, and the check below then shows that this write
  // did not drop them from the file.
  store.prefs->SetInt("Money", 700);
  EXPECT_EQ(store.prefs->saveProblem(), "");

  Database check(path, OpenMode::ReadOnly);
  // The length test picks out the 2 MB key without spelling it. All the texts are ASCII, so
  // length(), which counts characters, equals their bytes.
  auto sizes = check.Use(
      "SELECT count(*), sum(length(key) + length(value)) FROM prefs "
      "WHERE length(key) > 1000 OR key IN ('Huge', 'JustOver')");
  ASSERT_TRUE(sizes->Step());
  EXPECT_EQ(sizes->Int64(0), 3) << "still in the file";
  // Key length plus value length for each row: 4 for "Huge", 8 for "JustOver", and 2097152 for the
  // long key, whose integer 5 counts as one character.
  EXPECT_EQ(sizes->Int64(1), (4 + 8 * kLimit) + (8 + kLimit + 1) + (2 * 1048576 + 1)) << "unchanged";
}

// A table without rowids is read row by row as well: a row too long is never
// loaded, a value too long is left out, and the rest reads.
TEST(StoreFiles, AStoreWithoutRowidsLeavesOutWhatIsTooLongAndReadsTheRest) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  constexpr int64_t kLimit = SqlitePrefStore::kLongestStoredBytes;
  Database raw(path);
  // In a STRICT table an ANY column keeps each value in the type it was given, so 600 stays an
  // integer and the texts stay text.
  raw.Execute(
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
      "value ANY) STRICT, WITHOUT ROWID");
  auto insert = raw.Use("INSERT INTO prefs(key, type, value) VALUES(?1, 'string', printf('%.*c', ?2, 'x'))");
  for (const auto& [key, bytes] : {std::pair{"Huge", 8 * kLimit}, {"JustOver", kLimit + 1}, {"AtTheLimit", kLimit}}) {
    insert->Bind(1, std::string_view(key));
    insert->Bind(2, bytes);
    insert->Step();
    insert->Reset();
  }
  // Such a table is stored in primary key order, here AtTheLimit, Huge, JustOver, Money, so Money
  // lies beyond both rows that are left out.
  raw.Execute("INSERT INTO prefs VALUES('Money', 'int', 600)");
  SkippedRows skipped;
  const auto read = ReadStoredPrefs(raw, &skipped);
  // Too long and unreadable are counted apart, so a row skipped for its length must not be
  // reported as damaged.
  EXPECT_EQ(skipped.tooLong, 2);
  EXPECT_EQ(skipped.unreadable, 0);
  EXPECT_EQ(read.at("Money"), PrefValue{600});
  EXPECT_EQ(std::get<std::string>(read.at("AtTheLimit").value).size(), size_t(kLimit));
  EXPECT_EQ(read.count("Huge") + read.count("JustOver"), 0u);
}

}  // namespace
}  // namespace snipnet
