/*
 * Checks the preference store kept in SQLite, from single values up to the table in the file. Most
 * tests open a store through OpenStore, write typed values with Store, and read them back through
 * the getters or All, with the shared edge cases as data. In-memory databases serve the tests that
 * need one session; those about persistence use a scratch folder, and let the first store go out
 * of scope before opening the file again. Open problems are reported as text in a stream, so a
 * test that expects a clean opening checks that the stream is empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/open_store.h"
#include "pref_values.h"
#include "support/scratch_folder.h"

namespace snipnet {
namespace {

using testing::Describe;
using testing::EdgePrefCases;
using testing::SameStoredValue;
using testing::ScratchFolder;

// Picks the setter from the type the value holds, so one table of mixed values can drive a test.
// The type must match the alternative held, since std::get throws on any other.
void Store(PrefStore& prefs, const std::string& key, const PrefValue& value) {
  switch (value.type()) {
    case PrefType::Int: prefs.SetInt(key, std::get<int>(value.value)); break;
    case PrefType::Float: prefs.SetFloat(key, std::get<float>(value.value)); break;
    case PrefType::String: prefs.SetString(key, std::get<std::string>(value.value)); break;
  }
}

// What each getter must give for `key` when it holds `value`.
void ExpectReadsAs(const PrefStore& prefs, const std::string& key, const PrefValue& value) {
  // A stored zero or empty string reads the same as a missing key, so only HasKey tells the two
  // apart.
  EXPECT_TRUE(prefs.HasKey(key));
  const PrefType type = value.type();
  const PrefValue asInt{prefs.GetInt(key)};
  const PrefValue asFloat{prefs.GetFloat(key)};
  const PrefValue asString{prefs.GetString(key)};
  // Getters of the other two types must give their defaults, not a conversion: a key holding the
  // int 7 reads as 7, 0.0f and an empty string. SameStoredValue is used because a plain comparison
  // would fail on NaN and miss a lost minus sign on zero.
  EXPECT_TRUE(SameStoredValue(asInt, type == PrefType::Int ? value : PrefValue{0})) << Describe(asInt);
  EXPECT_TRUE(SameStoredValue(asFloat, type == PrefType::Float ? value : PrefValue{0.0f})) << Describe(asFloat);
  EXPECT_TRUE(SameStoredValue(asString, type == PrefType::String ? value : PrefValue{std::string()}))
      << Describe(asString);
}

TEST(SqlitePrefStore, EachValueReadsBackOnlyThroughItsOwnType) {
  std::ostringstream errors;
  auto store = OpenStore(":memory:", errors);
  for (const auto& [key, value] : EdgePrefCases()) {
    SCOPED_TRACE("key '" + key + "' = " + Describe(value));
    Store(*store.prefs, key, value);
    ExpectReadsAs(*store.prefs, key, value);
  }
  EXPECT_EQ(errors.str(), "");
}

TEST(SqlitePrefStore, MissingKeysReadAsDefaults) {
  std::ostringstream errors;
  auto store = OpenStore(":memory:", errors);
  store.prefs->SetInt("present", 5);
  // "Present" and "present " differ from the stored key only in case and a trailing space, so a
  // lookup that folds case or trims would be caught.
  for (const std::string key : {"absent", "Present", "present ", ""}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(store.prefs->HasKey(key));
    EXPECT_EQ(store.prefs->GetInt(key), 0);
    EXPECT_EQ(store.prefs->GetFloat(key), 0.0f);
    EXPECT_EQ(store.prefs->GetString(key), "");
  }
}

TEST(SqlitePrefStore, SettingAnotherTypeReplacesTypeAndValue) {
  std::ostringstream errors;
  auto store = OpenStore(":memory:", errors);
  // Neighbours differ in type, so each write after the first has to change the type along with the
  // value.
  const PrefValue sequence[] = {{3}, {std::string("on")}, {0.5f}, {-8}};
  for (const PrefValue& value : sequence) {
    SCOPED_TRACE(Describe(value));
    Store(*store.prefs, "Sound", value);
    ExpectReadsAs(*store.prefs, "Sound", value);
    const auto all = store.prefs->All();
    // A single entry shows that the new value replaced the old row instead of joining it under
    // another type.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(SameStoredValue(all.at("Sound"), value));
  }
}

TEST(SqlitePrefStore, DeleteRemovesOnlyThatKey) {
  std::ostringstream errors;
  auto store = OpenStore(":memory:", errors);
  store.prefs->SetInt("Money", 40);
  store.prefs->SetString("Hand", "left");
  store.prefs->DeleteKey("Money");
  // Deleting a key that was never set must pass quietly and leave the other keys alone.
  store.prefs->DeleteKey("never set");
  EXPECT_FALSE(store.prefs->HasKey("Money"));
  EXPECT_EQ(store.prefs->GetInt("Money"), 0);
  EXPECT_EQ(store.prefs->All(), (std::map<std::string, PrefValue>{{"Hand", {std::string("left")}}}));
  store.prefs->SetFloat("Money", 1.5f);  // a deleted key can come back with any type
  EXPECT_EQ(store.prefs->GetFloat("Money"), 1.5f);
}

TEST(SqlitePrefStore, AllListsEveryKeyWithItsTypeAndValue) {
  std::ostringstream errors;
  auto store = OpenStore(":memory:", errors);
  EXPECT_TRUE(store.prefs->All().empty());
  const auto cases = EdgePrefCases();
  for (const auto& [key, value] : cases) Store(*store.prefs, key, value);
  const auto all = store.prefs->All();
  // Equal sizes, together with every case key being found below, rule out extra keys. This relies
  // on the case keys being distinct.
  ASSERT_EQ(all.size(), cases.size());
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    ASSERT_EQ(all.count(key), 1u);
    EXPECT_TRUE(SameStoredValue(all.at(key), value)) << Describe(all.at(key));
  }
}

TEST(SqlitePrefStore, EveryValueSurvivesReopeningTheFile) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  const auto cases = EdgePrefCases();
  std::ostringstream errors;
  {
    auto store = OpenStore(path, errors);
    for (const auto& [key, value] : cases) Store(*store.prefs, key, value);
    store.prefs->SetInt("deleted", 1);
    store.prefs->DeleteKey("deleted");
  }
  // The first store is gone by now, so the values read here have to come from the file.
  auto reopened = OpenStore(path, errors);
  EXPECT_EQ(errors.str(), "");
  const auto all = reopened.prefs->All();
  EXPECT_EQ(all.size(), cases.size());
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE("key '" + key + "' = " + Describe(value));
    ExpectReadsAs(*reopened.prefs, key, value);
  }
  EXPECT_FALSE(reopened.prefs->HasKey("deleted"));
  // SQLite may keep its own side files next to an open database, so the check looks for the name
  // of a set-aside file instead of counting files.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << "a healthy file was moved aside";
  }
}

TEST(SqlitePrefStore, FileHoldsTheAgreedTableWithNativeColumnTypes) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  std::ostringstream errors;
  {
    auto store = OpenStore(path, errors);
    store.prefs->SetInt("i", 1);
    store.prefs->SetFloat("f", 0.25f);
    store.prefs->SetString("s", "1");
  }
  Database raw(path);
  {
    // SQLite keeps the text of the CREATE TABLE statement, so this comparison notices even a
    // change of spacing or column order.
    auto schema = raw.Use("SELECT sql FROM sqlite_schema WHERE name = 'prefs'");
    ASSERT_TRUE(schema->Step());
    EXPECT_EQ(schema->Text(0),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, "
              "type TEXT NOT NULL CHECK (type IN ('int','float','string')), value)");
  }
  {
    // Write-ahead logging is recorded in the database file, which is why a second connection can
    // report the mode.
    auto mode = raw.Use("PRAGMA journal_mode");
    ASSERT_TRUE(mode->Step());
    EXPECT_EQ(mode->Text(0), "wal");
  }
  // The value column has no declared type, so SQLite stores what it is given: the string "1" stays
  // text and is not turned into an integer.
  auto rows = raw.Use("SELECT key, type, typeof(value) FROM prefs ORDER BY key");
  std::vector<std::string> seen;
  while (rows->Step()) seen.push_back(rows->Text(0) + " " + rows->Text(1) + " " + rows->Text(2));
  EXPECT_EQ(seen, (std::vector<std::string>{"f float real", "i int integer", "s string text"}));
}

// Runs the test from another working folder, and goes back afterwards.
class WorkingFolder {
 public:
  // The old folder is read in the initialiser, before the body switches to the new one.
  explicit WorkingFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  // A copy would switch the folder back a second time, at the end of its own life.
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

TEST(SqlitePrefStore, InMemoryStoreKeepsNothing) {
  ScratchFolder folder;
  // Were ":memory:" taken for a file name, the file would appear in the current folder, so the
  // test moves to an empty one. Declared after `folder`, this object is destroyed first and the
  // process leaves the folder before its owner goes.
  WorkingFolder inside(folder.path());
  std::ostringstream errors;
  {
    auto first = OpenStore(":memory:", errors);
    first.prefs->SetInt("MaxScore", 12);
    // Opened while the first is still alive, so two in-memory stores must not share one database
    // either.
    auto second = OpenStore(":memory:", errors);
    EXPECT_FALSE(second.prefs->HasKey("MaxScore"));
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "no file may be made for an in-memory store";
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace snipnet
