// The real program over stores it must not trust: stored reminder texts that
// would drive the terminal, a database that belongs to something else, and
// every shape a store file comes in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/open_store.h"
#include "backends/store/sqlite/sqlite_pref_store.h"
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

// The day the tests play on: the game writes 2 to "Day" then, the value "version" holds.
constexpr const char* kDate = "2026-01-02";

// A player's store: their progress, a value long enough to take two bytes for
// its size in its row's header, and a reminder.
void MakePlayerStore(const std::string& path) {
  std::ostringstream errors;
  auto store = OpenStore(path, errors);
  PrefStore& prefs = *store.prefs;
  prefs.SetInt("version", 2);
  prefs.SetInt("Money", 1234);
  prefs.SetInt("MaxScore", 55);
  prefs.SetInt("Level", 7);
  prefs.SetInt("Day", 5);
  prefs.SetString("Lock0", "opened");
  prefs.SetString("DailyBests", std::string(80, '7'));
  store.reminders->Schedule(3600, "Come back", "A new network", Color(1, 1, 1), ReminderIcon::Star);
}

// Runs `sql` on the store, then leaves it in `journalMode` with its log folded in.
void Change(const std::string& path, const std::string& sql, const char* journalMode = "DELETE") {
  Database raw(path);
  if (!sql.empty()) raw.Execute(sql.c_str());
  raw.Execute((std::string("PRAGMA journal_mode=") + journalMode).c_str());
  raw.CheckpointLog();
}

// SQL giving `table` another definition (its columns in parentheses, and any
// options), its rows kept. The rename leaves the name quoted in the schema.
std::string Redefined(const std::string& table, const std::string& definition) {
  return "CREATE TABLE shaped" + definition + "; INSERT INTO shaped SELECT * FROM " + table + "; DROP TABLE " +
         table + "; ALTER TABLE shaped RENAME TO " + table;
}

constexpr const char* kPrefsColumns =
    "key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value";

// Bit rot in the DailyBests row: the first byte of its value's size (two
// bytes, 0x81 0x2d) turns into a size of its own (a NULL), so the second
// becomes one more header entry, claiming 16 bytes past the record. Its three
// columns still read, and the integrity check passes; only a read of the
// whole header finds it.
void BreakTheDailyBestsRow(const std::string& path) {
  Change(path, "");
  std::string bytes = ReadAll(path);
  const std::string header = std::string("\x05\x21\x19\x81\x2d", 5) + "DailyBestsstring";
  const size_t at = bytes.find(header);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(bytes.find(header, at + 1), std::string::npos);
  bytes[at + 3] = '\0';
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  Database check(path, OpenMode::ReadOnly);
  auto verdict = check.Use("PRAGMA quick_check");
  ASSERT_TRUE(verdict->Step());
  EXPECT_EQ(verdict->Text(0), "ok");
}

// The prefs the game plays with after a few seconds of play, and its exit status.
std::pair<nlohmann::json, int> PlayedPrefs(const std::string& path) {
  testing::ProgramPipe game({"--headless", "--control", "--prefs", path, "--date", kDate});
  game.Ask("wait 3");
  const nlohmann::json answer = game.Ask("prefs");
  return {answer.is_object() ? answer["prefs"] : nlohmann::json(), game.Finish()};
}

std::vector<std::string> FilesBeside(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
    const std::string name = entry.path().string();
    if (name.rfind(path + ".corrupt-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      names.push_back(name);
    }
  }
  return names;
}

TEST(ProgramStore, EveryShapeOfStoreStartsTheGameWithTheProgressItHolds) {
  enum class Then {
    Written,     // played and saved, without a word
    ReadOnly,    // played, never written: the file stays byte for byte
    MovedAside,  // moved aside as it was; a fresh store holds what did read
  };
  struct ShapeCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    Then then;
    std::vector<const char*> said;  // in each line on standard error
  };
  const ShapeCase cases[] = {
      {"a store in write-ahead log mode", [](const std::string& p) { Change(p, "", "WAL"); }, Then::Written, {}},
      {"a store in rollback journal mode", [](const std::string& p) { Change(p, ""); }, Then::Written, {}},
      {"a row whose header runs past its record", BreakTheDailyBestsRow, Then::MovedAside,
       {"had 1 row that could not be read (database disk image is malformed); moved it to "}},
      {"a column named rowid", [](const std::string& p) { Change(p, "ALTER TABLE prefs ADD COLUMN rowid INTEGER"); },
       Then::ReadOnly, {"was written by a newer version of Snipnet (its prefs table has more columns)"}},
      {"keys under a check, and a row that does not read",
       [](const std::string& p) {
         Change(p, Redefined("prefs", std::string("(") + kPrefsColumns + ", CHECK (length(key) < 12))"));
         BreakTheDailyBestsRow(p);
       },
       Then::ReadOnly,
       {"would make otherwise (its prefs table is defined otherwise, from \", check ( length ( key\")",
        "that could not be read (database disk image is malformed) left out"}},
      {"values unique, a clash replacing the other row",
       [](const std::string& p) {
         Change(p, Redefined("prefs", std::string("(") + kPrefsColumns + " UNIQUE ON CONFLICT REPLACE)"));
       },
       Then::ReadOnly, {"would make otherwise (its prefs table is defined otherwise, from \"unique on conflict replace )\")"}},
      {"keys under a check",
       [](const std::string& p) {
         Change(p, Redefined("prefs", std::string("(") + kPrefsColumns + ", CHECK (length(key) < 12))"));
       },
       Then::ReadOnly, {"would make otherwise (its prefs table is defined otherwise, from \", check ( length ( key\")"}},
      {"a prefs table without rowid",
       [](const std::string& p) { Change(p, Redefined("prefs", std::string("(") + kPrefsColumns + ") WITHOUT ROWID")); },
       Then::Written, {}},
      {"a strict prefs table",
       [](const std::string& p) { Change(p, Redefined("prefs", std::string("(") + kPrefsColumns + " ANY) STRICT")); },
       Then::Written, {}},
      {"both, in other cases and quotes",
       [](const std::string& p) {
         Change(p, Redefined("prefs", "([Key] Text Primary Key, \"Type\" Text Not Null Check (Type In ('int','float',"
                                      "'string')), /* any */ Value Any) STRICT, WITHOUT ROWID"));
       },
       Then::Written, {}},
      {"reminders without rowid, so a new one would get no id",
       [](const std::string& p) {
         Change(p, Redefined("reminders",
                             "(id INTEGER PRIMARY KEY, due_unix INTEGER NOT NULL, delay_seconds REAL NOT NULL, "
                             "title TEXT NOT NULL, message TEXT NOT NULL, color_r REAL, color_g REAL, color_b REAL, "
                             "color_a REAL, icon TEXT NOT NULL) WITHOUT ROWID"));
       },
       Then::ReadOnly, {"would make otherwise (its reminders table has no rowid)"}},
  };
  int index = 0;
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Scratch("shape" + std::to_string(index++) + ".sqlite3");
    for (const std::string& aside : FilesBeside(path)) fs::remove(aside);
    MakePlayerStore(path);
    c.make(path);
    const std::string before = ReadAll(path);

    const auto [status, out, err] = RunSnipnet({"--headless", "--control", "--prefs", path, "--date", kDate});
    EXPECT_EQ(status, 0) << err;
    if (status != 0) continue;  // a game that does not start takes no commands
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), std::ssize(c.said)) << err;
    for (const char* words : c.said) EXPECT_NE(err.find(words), std::string::npos) << err;
    const auto aside = FilesBeside(path);
    if (c.then == Then::MovedAside) {
      EXPECT_EQ(aside.size(), 1u);
      if (!aside.empty()) {
        EXPECT_EQ(ReadAll(aside[0]), before) << "moved aside as it was, before any write";
      }
    } else {
      EXPECT_TRUE(aside.empty());
    }
    // Played twice: what the first session writes is what the second reads.
    for (int session = 0; session < 2; ++session) {
      SCOPED_TRACE(session);
      const auto [prefs, played] = PlayedPrefs(path);
      EXPECT_EQ(played, 0);
      for (const auto& [key, value] : {std::pair{"version", 2}, {"Money", 1234}, {"MaxScore", 55}, {"Level", 7}}) {
        EXPECT_EQ(prefs.value(key, nlohmann::json())["value"], value) << key << " in " << prefs.dump();
      }
    }
    if (c.then == Then::ReadOnly) {
      EXPECT_EQ(ReadAll(path), before) << "never written";
    } else {
      Database kept(path, OpenMode::ReadOnly);
      EXPECT_EQ(ReadStoredPrefs(kept).at("Day"), PrefValue{2}) << "the game's own writes are saved";
    }
  }
}

}  // namespace
}  // namespace snipnet
