// The stored keys' table: the checks that refuse a row contradicting itself,
// its flags against the replays' own rule, and the clamps read from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/headless_services.h"
#include "keys/pref_keys.h"
#include "keys/reachable_values.h"
#include "replay/replay.h"

namespace snipnet::pref_keys {
namespace {

// Each faulty table holds one fault, so the expected message does not depend on the order in which
// FirstRowProblem makes its checks. The duplicate pair differs in type and has another row
// between, so names alone must be compared, across the whole table.
TEST(StoredKeys, AContradictoryRowIsNamedWithWhatIsWrong) {
  struct Case {
    const char* name;
    std::vector<StoredKey> rows;
    // A nameless row also reports an empty key, so only the problem text tells it from rows that
    // agree.
    std::string_view problem, key;  // an empty problem: the rows agree
  } cases[] = {
      {"consistent rows", {IntKey("Lives").Written(FirstRun::Reset, 2).Reaching(0, 3), TextKey("Mode")}, "", ""},
      {"today's date is not checked against the range",
       {IntKey("Day").WrittenToday(FirstRun::Reset).Reaching(1, 366)}, "", ""},
      {"a duplicate", {IntKey("Lives"), TextKey("Mode"), FloatKey("Lives")}, "two rows of the same name", "Lives"},
      {"no name", {IntKey("")}, "a row without a name", ""},
      {"an int first value on a float key",
       {FloatKey("Volume").Written(FirstRun::Progress, 1)},
       "a first-run value of another type than its key", "Volume"},
      {"a text first value on an int key",
       {IntKey("Lives").Written(FirstRun::Reset, kTrue)},
       "a first-run value of another type than its key", "Lives"},
      {"a first value above the range",
       {IntKey("Lives").Written(FirstRun::Reset, 4).Reaching(0, 3)},
       "a first-run value outside its own reachable range", "Lives"},
      {"a first value below the range",
       {IntKey("Lives").Written(FirstRun::Progress, -1).Reaching(0, 3)},
       "a first-run value outside its own reachable range", "Lives"},
      {"a range on text", {TextKey("Mode").Reaching(0, 1)}, "a reachable range on a key that is not int", "Mode"},
      {"an empty range", {IntKey("Lives").Reaching(3, 0)}, "a reachable range that is empty", "Lives"},
      {"a secret in replays", {TextKey("Token").Secret()}, "a secret that would go into public replays", "Token"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RowProblem found = FirstRowProblem(c.rows);
    // The wording is compared exactly: a message changed in FirstRowProblem must be changed in the
    // cases too.
    EXPECT_EQ(found.what, c.problem);
    EXPECT_EQ(found.key, c.key);
  }
}

TEST(StoredKeys, TheTableAgreesWithWhatReplaysLeaveOut) {
  // The flag in the row and the replays' own function state the same rule twice, so changing one
  // for a key means changing the other.
  for (const StoredKey& row : kStoredKeys)
    EXPECT_EQ(row.keptOutOfReplays, KeptOutOfReplays(row.name)) << row.name;
}

TEST(StoredKeys, OnlyThePlayersBoardKeyIsSecret) {
  // The std::string makes == compare characters, even where the name is a plain char pointer.
  // Checking equality for each row catches both a lost secret and an extra one.
  for (const StoredKey& row : kStoredKeys) EXPECT_EQ(IsSecretKey(row.name), row.name == std::string("BoardKey"));
  EXPECT_FALSE(IsSecretKey("Lock0"));
  // Names match by exact case, so this spelling is a different key.
  EXPECT_FALSE(IsSecretKey("boardkey"));
}

TEST(StoredKeys, ReadsAreClampedToTheirRowsRange) {
  struct Case {
    const char* key;
    int stored, read;
  } cases[] = {
      {"Level", 250, 100},      {"Level", -5, 0},          {"Level", 42, 42},
      {"Experience", 30000, 25750}, {"Money", -999, 0},    {"Money", 2147483647, 2147483647},
      {"AllGames", -1, 0},      {"ColorSelectTheme", -3, -3},  // no range: as stored
      {"Lock0", -3, -3},        // not a row
  };
  // One store serves all cases: each overwrites its key before reading it, so Level gives 100 for
  // 250, then 0 for -5, then 42 unchanged.
  MemoryPrefStore prefs;
  for (const Case& c : cases) {
    prefs.SetInt(c.key, c.stored);
    EXPECT_EQ(ReadReachable(prefs, c.key), c.read) << c.key << " holding " << c.stored;
  }
}

}  // namespace
}  // namespace snipnet::pref_keys
