// Start-up of the game scene over stores of every layout: creation, the two
// upgrades, partial and damaged stores, the daily quotas and the statistic.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "keys/pref_keys.h"
#include "support/menu_scene_fixture.h"

namespace snipnet::menu_scene {
namespace {

// I, F and S build entries in the shape game.Prefs() returns, a type name beside the value, so
// that a table row can state both.
Json I(int v) { return {{"type", "int"}, {"value", v}}; }
Json F(float v) { return {{"type", "float"}, {"value", v}}; }
Json S(const std::string& v) { return {{"type", "string"}, {"value", v}}; }

// The visitor assigns whichever alternative the variant holds, so the table's typed defaults
// become the same type and value pairs as the hand-written ones.
Json Typed(const PrefValue& v) {
  Json value;
  std::visit([&](const auto& x) { value = x; }, v.value);
  return {{"type", PrefTypeName(v.type())}, {"value", value}};
}

// The key set a fresh install ends with, apart from the market's locks: every
// row the first run writes, at its first-run value, then what the start-up
// writes after it. A few are written out, so that a changed row shows here.
Json FreshKeys() {
  // Today() goes into each row's value because the first-run value of a row may depend on the
  // date, as "Day" does.
  Json keys = Json::object();
  for (const pref_keys::StoredKey& row : pref_keys::kStoredKeys)
    if (row.firstRun != pref_keys::FirstRun::Never) keys[row.name] = Typed(pref_keys::FirstRunValue(row, Today()));
  // These literals are merged last and win over the table. If the row for "Sound" moved away from
  // 0.5, the game would store the new value while this still expects 0.5, and the fresh install
  // case would fail.
  const Json asShipped = {{"version", I(2)},     {"MaxScore", I(0)},     {"Money", I(0)},
                          {"Sound", F(0.5f)},    {"Music", F(0.0f)},     {"Teach", S("true")},
                          {"Hand", S("right")},  {"AdsReward", I(3)},    {"Day", I(Today())},
                          {"FirstGame", S("true")},     // the tutorial is the first game
                          {"ColorSelectTheme", I(0)}};  // the first theme, the market's own
  keys.update(asShipped);
  return keys;
}

// One start-up: the store before it, and the store and screen after it. Keys stored but not listed
// in expectedPrefs or absentKeys go unchecked, so a case names just what it is about.
struct StoreCase {
  const char* name;
  // Null for a fresh install, which starts from an empty store.
  std::function<void(PrefStore&)> prepare;
  Json expectedPrefs;                     // every key listed must hold exactly this
  std::vector<std::string> absentKeys;
  bool tutorial;                          // otherwise the menu is shown
  std::vector<std::pair<std::string, std::string>> labels;
};

// Giving all twenty entries the same position makes the shift equal for every character, so the
// enciphered text in a case can be worked out by hand.
void LegacyKey(PrefStore& prefs, int position) {
  for (int j = 1; j <= 20; ++j) prefs.SetInt("ID" + std::to_string(j), position);
}

// Must name the same ID1 to ID20 that LegacyKey writes; used as absentKeys it proves that the
// upgrade leaves no entry of the key behind.
std::vector<std::string> KeyEntries() {
  std::vector<std::string> keys;
  for (int j = 1; j <= 20; ++j) keys.push_back("ID" + std::to_string(j));
  return keys;
}

TEST(MenuStartup, EveryStoreLayoutEndsInTheCurrentOne) {
  const std::vector<StoreCase> cases = {
      {"fresh install", nullptr, FreshKeys(), {}, true, {{"maxTextScore", "0"}, {"moneyScore", "0"}}},
      {"storage version 1 keeps progress and resets settings and statistics",
       [](PrefStore& p) {
         // Every value here differs from its first-run value, so a kept value and a reset one can
         // be told apart. Sound and Music keep 0.25 and 0.75, while Hand returns to "right",
         // Notifications to "on" and the counters to 0.
         p.SetInt("version", 1);
         p.SetInt("MaxScore", 50);
         p.SetInt("Money", 20);
         p.SetInt("Experience", 30);
         p.SetInt("Level", 2);
         p.SetFloat("Sound", 0.25f);
         p.SetFloat("Music", 0.75f);
         p.SetString("Teach", "false");
         p.SetString("Hand", "left");
         p.SetString("Notifications", "off");
         p.SetInt("AllGames", 9);
         p.SetInt("AllMoney", 70);
         p.SetInt("RemoveMoney", 40);
         p.SetInt("MaxCutSimpleScore", 6);
         p.SetInt("MaxCutSimpleMoney", 5);
         p.SetInt("MaxCutGameMoney", 4);
         p.SetFloat("MiddleScoreInGame", 3.5f);
         p.SetInt("AdsReward", 1);
         p.SetInt("Day", 1);
       },
       {{"version", I(2)}, {"MaxScore", I(50)}, {"Money", I(20)}, {"Experience", I(30)}, {"Level", I(2)},
        {"Sound", F(0.25f)}, {"Music", F(0.75f)}, {"Teach", S("false")}, {"Hand", S("right")},
        {"Notifications", S("on")}, {"FirstGame", S("false")}, {"AllGames", I(0)}, {"AllMoney", I(0)},
        {"RemoveMoney", I(0)}, {"MaxCutSimpleScore", I(0)}, {"MaxCutSimpleMoney", I(0)},
        {"MaxCutGameMoney", I(0)}, {"AdsReward", I(3)}, {"AdsRestart", I(3)}, {"Day", I(Today())},
        {"MiddleScoreInGame", F(0.0f)}},
       {},
       false,
       {{"maxTextScore", "50"}, {"moneyScore", "20"}, {"moneyScore3", "20"}, {"levelNow", "2"}, {"levelFuture", "3"}}},
      {"unversioned legacy store is deciphered and its key removed",
       [](PrefStore& p) {
         // Key entry 7 everywhere: each character moves by 14, "123" -> "EFG", "45" -> "HI".
         LegacyKey(p, 7);
         // The enciphered values are strings, but the upgrade must store integers: the expected
         // rows check the type as well as the number.
         p.SetString("MaxScore", "EFG");
         p.SetString("Money", "HI");
       },
       {{"version", I(2)}, {"MaxScore", I(123)}, {"Money", I(45)}, {"Experience", I(0)}, {"Level", I(0)},
        {"Sound", F(0.5f)}, {"Music", F(0.0f)}, {"Teach", S("false")}, {"FirstGame", S("false")},
        {"Hand", S("right")}, {"Notifications", S("on")}, {"AdsReward", I(3)}, {"AdsRestart", I(3)},
        {"AllGames", I(0)}, {"RemoveMoney", I(0)}, {"MaxCutGameMoney", I(0)}, {"Day", I(Today())},
        {"MiddleScoreInGame", F(0.0f)}},
       KeyEntries(),
       false,
       {{"maxTextScore", "123"}, {"moneyScore", "45"}, {"moneyScore2", "45"}}},
      {"legacy values that cannot be deciphered are kept as -1",
       [](PrefStore& p) {
         // A single key entry is enough here for the store to be handled as a legacy one.
         p.SetInt("ID1", 3);
         p.SetString("MaxScore", "1 2");  // a space is outside the alphabet
         p.SetString("Money", "");
       },
       {{"version", I(2)}, {"MaxScore", I(-1)}, {"Money", I(-1)}, {"Teach", S("false")}},
       KeyEntries(),
       false,
       // Shown as the nearest value the game could have written; kept until then.
       {{"maxTextScore", "0"}, {"moneyScore", "0"}}},
      {"a current store that lost its version row (bit rot, set aside) keeps its progress",
       [](PrefStore& p) {
         // Neither a version nor any ID entry is present, so these plain integers must come
         // through unchanged and not be taken for enciphered values.
         p.SetInt("MaxScore", 55);
         p.SetInt("Money", 30);
         p.SetInt("Level", 3);
         p.SetInt("Experience", 40);
         p.SetString("Teach", "false");
       },
       {{"version", I(2)}, {"MaxScore", I(55)}, {"Money", I(30)}, {"Level", I(3)}, {"Experience", I(40)},
        {"Teach", S("false")}, {"FirstGame", S("false")}},
       {},
       false,
       {{"maxTextScore", "55"}, {"moneyScore", "30"}, {"levelNow", "3"}}},
      {"a partial current store reads its gaps as defaults",
       [](PrefStore& p) {
         // The average is worked out at start-up as Experience / AllGames, here 30 / 4 = 7.5. The
         // missing "Day" does not match today, so the quota is filled to 3. Reading a gap as its
         // default must not write it, hence the absent keys, and a missing "Teach" leads to the
         // menu.
         p.SetInt("version", 2);
         p.SetInt("Money", -1);
         p.SetInt("Experience", 30);
         p.SetInt("AllGames", 4);
       },
       {{"version", I(2)}, {"Money", I(-1)}, {"FirstGame", S("false")}, {"AdsReward", I(3)},
        {"Day", I(Today())}, {"MiddleScoreInGame", F(7.5f)}},
       {"Teach", "Hand", "Notifications", "MaxScore"},
       false,
       {{"moneyScore", "0"}, {"moneyScore3", "0"}, {"maxTextScore", "0"}, {"levelNow", "0"}}},
      {"values the game cannot reach read as the nearest it can and are kept until written",
       [](PrefStore& p) {
         // The limits apply to what is shown, not to what is stored: level 250 appears as 100, and
         // the next level is 100 too because there is none above it.
         p.SetInt("version", 2);
         p.SetString("Teach", "false");
         p.SetInt("Money", -999);
         p.SetInt("MaxScore", -7);
         p.SetInt("Level", 250);
         p.SetInt("Experience", -40);
       },
       {{"Money", I(-999)}, {"MaxScore", I(-7)}, {"Level", I(250)}, {"Experience", I(-40)}},
       {},
       false,
       {{"moneyScore", "0"}, {"moneyScore2", "0"}, {"maxTextScore", "0"}, {"levelNow", "100"},
        {"levelFuture", "100"}}},
      {"a negative level shows level 0",
       [](PrefStore& p) {
         p.SetInt("version", 2);
         p.SetString("Teach", "false");
         p.SetInt("Level", -5);
         // Twelve points lie beyond the first threshold of 10, yet level 0 is shown: start-up does
         // not work the level out from the experience.
         p.SetInt("Experience", 12);
       },
       {{"Level", I(-5)}},
       {},
       false,
       {{"levelNow", "0"}, {"levelFuture", "1"}}},
      {"values of the wrong type read as defaults and are left alone",
       [](PrefStore& p) {
         // "Teach" as an integer does not count as "true", so the menu opens and "FirstGame"
         // becomes "false".
         p.SetInt("version", 2);
         p.SetString("Money", "12");
         p.SetFloat("MaxScore", 5.5f);
         p.SetInt("Teach", 1);
       },
       {{"Money", S("12")}, {"MaxScore", F(5.5f)}, {"Teach", I(1)}, {"FirstGame", S("false")}},
       {},
       false,
       {{"moneyScore", "0"}, {"maxTextScore", "0"}}},
      {"an unknown later version is not touched",
       [](PrefStore& p) {
         // Neither the upgrades nor the first-run defaults may fill this store, so the usual keys
         // stay absent; "FirstGame" is still written, as it is at other start-ups.
         p.SetInt("version", 3);
         p.SetString("Teach", "false");
       },
       {{"version", I(3)}, {"FirstGame", S("false")}},
       {"MaxScore", "Money", "Hand", "AllGames"},
       false,
       {}},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Constructing the session prepares the store and runs the start-up, so the checks below need
    // no further command.
    GameSession game(c.prepare);
    const Json prefs = game.Prefs();
    for (const auto& [key, want] : c.expectedPrefs.items()) {
      // This has to stop the test, because indexing a const Json with a missing key is undefined.
      ASSERT_TRUE(prefs.contains(key)) << key;
      // The type needs its own check: Json numbers compare equal across integer and float, so 0
      // and 0.0 would pass on the value alone.
      EXPECT_EQ(prefs[key]["type"], want["type"]) << key;
      EXPECT_EQ(prefs[key]["value"], want["value"]) << key;
    }
    for (const std::string& key : c.absentKeys) EXPECT_FALSE(prefs.contains(key)) << key;
    const Json state = game.State();
    // The tutorial and the menu exclude each other. In the tutorial a game is already on but time
    // stands still at scale 0; on the menu no game is on and time runs at 1.
    EXPECT_EQ(state["game"]["forTeach"], c.tutorial);
    EXPECT_EQ(Visible(state, "teach"), c.tutorial);
    EXPECT_EQ(Visible(state, "menuUI"), !c.tutorial);
    EXPECT_EQ(Visible(state, "levelHunting"), !c.tutorial);
    EXPECT_EQ(state["cut"]["isGame"], c.tutorial);
    EXPECT_EQ(state["timeScale"], c.tutorial ? 0.0 : 1.0);
    for (const auto& [label, text] : c.labels) EXPECT_EQ(Label(state, label), text) << label;
    EXPECT_EQ(Label(state, "textScore"), "0");
  }
}

// The table above only checks keys it lists; this goes the other way and catches a key the first
// run writes without being expected.
TEST(MenuStartup, AFreshInstallWritesTheFirstRunKeysAndTheLocksOnly) {
  GameSession game;
  const Json fresh = FreshKeys();
  const Json prefs = game.Prefs();
  // rfind with position 0 can match only at the start, so it accepts keys that begin with "Lock"
  // and not those that merely contain it.
  for (const auto& [key, value] : prefs.items())
    EXPECT_TRUE(fresh.contains(key) || key.rfind("Lock", 0) == 0) << key << " is written too";
}

// Both quotas start below 3 and at different values, 1 and 0, so keeping them and restoring them
// give different results for each.
TEST(MenuStartup, QuotasComeBackOnAnyChangeOfTheDayOnly) {
  // Days run from 1 to 366 and wrap at both ends: for 366 the next day is 366 % 366 + 1 = 1, and
  // for 1 the earlier day is 366. Neither neighbour can equal today.
  const int today = Today();
  struct Case {
    const char* name;
    int storedDay;
    int wantReward, wantRestart;
  } cases[] = {
      {"same day keeps what was left", today, 1, 0},
      {"the next day restores both", today % 366 + 1, 3, 3},
      {"an earlier day restores both too", today == 1 ? 366 : today - 1, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto prepare = [&](PrefStore& p) {
      p.SetInt("version", 2);
      p.SetString("Teach", "false");
      p.SetInt("Day", c.storedDay);
      p.SetInt("AdsReward", 1);
      p.SetInt("AdsRestart", 0);
    };
    GameSession game(prepare);
    const Json prefs = game.Prefs();
    EXPECT_EQ(IntPref(prefs, "AdsReward"), c.wantReward);
    EXPECT_EQ(IntPref(prefs, "AdsRestart"), c.wantRestart);
    // The stored day must become today in all three cases, or the next start-up would restore the
    // quotas again.
    EXPECT_EQ(IntPref(prefs, "Day"), today);
  }
}

}  // namespace
}  // namespace snipnet::menu_scene
