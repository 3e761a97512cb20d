// The game over a store that will not keep what it writes: a full disk
// during a purchase and in the settings, a read-only store at launch. The
// game plays on, shows one notice saying why, keeps no half purchase, and
// saves again once it can.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/open_store.h"
#include "backends/store/sqlite/sqlite_pref_store.h"
#include "support/full_store_disk.h"
#include "support/lock_holder.h"
#include "support/menu_scene_fixture.h"
#include "support/small_disk.h"

namespace snipnet::menu_scene {
namespace {

using testing::FillPastTheStoresLog;
using testing::LockHolder;
using testing::SmallDisk;

// Valid only while a test is running: GoogleTest has no current test outside one, and the pointer
// used here would be null. The name keeps the disks and store files of different tests apart.
std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// Reads through a second, read-only connection opened for each call, so it sees what has been
// committed to the file and not what the running game holds in memory. Compare it with
// game.Prefs(), which gives the game's own view.
std::map<std::string, PrefValue> OnDisk(const std::string& path) {
  Database database(path, OpenMode::ReadOnly);
  return ReadStoredPrefs(database);
}

// The amount is captured by value, so the returned function stays usable after this call ends. It
// serves both as a session's starting values and, in the read-only test, as a direct writer into
// an open store.
std::function<void(PrefStore&)> PlayerWithMoney(int money) {
  return [money](PrefStore& p) {
    p.SetInt("version", 2);
    p.SetString("Teach", "false");
    p.SetInt("Day", Today());
    p.SetInt("Money", money);
    p.SetString("Hand", "right");
  };
}

void ExpectMoneyShown(const Json& state, int money) {
  for (const char* label : {"moneyScore", "moneyScore2", "moneyScore3"})
    EXPECT_EQ(Label(state, label), std::to_string(money)) << label;
}

// A macro because GTEST_SKIP returns from the function it stands in: inside a helper it would
// leave only the helper, and the test would run on without its disk.
#define SKIP_WITHOUT(disk) \
  if (!(disk).mounted()) GTEST_SKIP() << (disk).whyNot()

TEST(StoreFaultsScene, APurchaseOnAFullDiskKeepsNothingAndTheNextOneAfterSpaceReturnsIsRight) {
  // Declared before the game so that it is destroyed after it; the game's store file lies on this
  // disk.
  SmallDisk disk(TestName());
  SKIP_WITHOUT(disk);
  const std::string path = disk.File("prefs.sqlite3");
  GameSession game(PlayerWithMoney(1000), path);
  game.Do("press market");
  game.Do("wait 1");
  EXPECT_FALSE(Visible(game.State(), "saveNotice"));

  // Filled only after the session has started, so the starting values are already on disk for the
  // later checks to find.
  FillPastTheStoresLog(disk, path);
  game.Do("press lock1");  // theme 2
  // Reads the sound log before the purchase, so that the read after it is about the purchase
  // alone.
  game.Do("sounds");
  game.Do("press buyConfirm");
  Json s = game.State();
  ExpectMoneyShown(s, 1000);
  EXPECT_EQ(s["game"]["countMoney"], 1000);
  EXPECT_EQ(s["theme"]["activeID"], 0);
  EXPECT_TRUE(Visible(s, "lock1"));
  EXPECT_TRUE(Visible(s, "buy")) << "the panel stays, so the player can try again";
  EXPECT_TRUE(Visible(s, "saveNotice"));
  EXPECT_EQ(Label(s, "saveNotice"), "Progress cannot be saved:\nthe disk is full");
  const Json sounds = game.Do("sounds")["sounds"];
  for (const Json& sound : sounds) EXPECT_NE(sound["clip"], "buy");
  // A refused purchase must leave all four of its values untouched in the game's own view as well.
  // A refused setting differs: the next test expects memory to keep the new value.
  Json p = game.Prefs();
  EXPECT_EQ(IntPref(p, "Money"), 1000);
  EXPECT_EQ(StringPref(p, "Lock1"), "locked");
  EXPECT_EQ(IntPref(p, "RemoveMoney"), 0);
  EXPECT_EQ(IntPref(p, "ColorSelectTheme"), 0);
  // Tried again once the notice has gone: refused again, and said again.
  game.Do("wait 7");
  // The first notice has to be gone, or the check after the second attempt could pass on the old
  // one.
  EXPECT_FALSE(Visible(game.State(), "saveNotice"));
  game.Do("press buyConfirm");
  s = game.State();
  EXPECT_TRUE(Visible(s, "saveNotice"));
  ExpectMoneyShown(s, 1000);
  // Both attempts have failed by now, and the file must still hold the state from before the
  // first.
  auto kept = OnDisk(path);
  EXPECT_EQ(kept.at("Money"), PrefValue{1000});
  EXPECT_EQ(kept.at("Lock1"), PrefValue{std::string("locked")});

  disk.Free();
  game.Do("press lock2");  // theme 3
  const int price = std::stoi(Label(game.State(), "sale"));
  // Stops here if the theme costs more than the player has, since a refusal for lack of money
  // would say nothing about saving.
  ASSERT_LE(price, 1000);
  game.Do("press buyConfirm");
  s = game.State();
  ExpectMoneyShown(s, 1000 - price);
  EXPECT_EQ(s["theme"]["activeID"], 3);
  EXPECT_FALSE(Visible(s, "saveNotice")) << "saving works again";
  kept = OnDisk(path);
  EXPECT_EQ(kept.at("Money"), PrefValue{1000 - price});
  EXPECT_EQ(kept.at("Lock1"), PrefValue{std::string("locked")});
  EXPECT_EQ(kept.at("Lock2"), PrefValue{std::string("opened")});
  // This value adds up over purchases: in the market test 100 and then 50 give 150. The price
  // alone therefore shows that the refused theme 2 was never counted.
  EXPECT_EQ(kept.at("RemoveMoney"), PrefValue{price});
  EXPECT_EQ(kept.at("ColorSelectTheme"), PrefValue{3});
}

TEST(StoreFaultsScene, ASettingWrittenOnAFullDiskPlaysOnWithAShortNoticeAndIsSavedLater) {
  SmallDisk disk(TestName());
  SKIP_WITHOUT(disk);
  const std::string path = disk.File("prefs.sqlite3");
  GameSession game(PlayerWithMoney(0), path);
  game.Do("press settings");
  game.Do("wait 1");

  FillPastTheStoresLog(disk, path);
  game.Do("press hand");
  Json s = game.State();
  EXPECT_EQ(StringPref(game.Prefs(), "Hand"), "left") << "the game goes on with the value in memory";
  EXPECT_TRUE(Visible(s, "leftCaption") || Visible(s, "rightCaption"));
  EXPECT_TRUE(Visible(s, "saveNotice"));
  EXPECT_EQ(Label(s, "saveNotice"), "Progress cannot be saved:\nthe disk is full");
  // Memory says "left" while the file still says "right"; this gap is what the later save has to
  // close.
  EXPECT_EQ(OnDisk(path).at("Hand"), PrefValue{std::string("right")});
  game.Do("wait 7");
  EXPECT_FALSE(Visible(game.State(), "saveNotice")) << "the notice is short";
  EXPECT_EQ(game.State()["scene"], 1) << "still playing";

  disk.Free();
  // This press brings the value back to "right", which the file held all along, so it cannot prove
  // a save. The second press, to "left", does.
  game.Do("press hand");
  EXPECT_EQ(StringPref(game.Prefs(), "Hand"), "right");
  EXPECT_EQ(OnDisk(path).at("Hand"), PrefValue{std::string("right")});
  game.Do("press hand");
  EXPECT_EQ(OnDisk(path).at("Hand"), PrefValue{std::string("left")});
  EXPECT_FALSE(Visible(game.State(), "saveNotice"));
}

TEST(StoreFaultsScene, AReadOnlyStoreIsPlayedWithThePlayersProgressAndTheNotice) {
  SmallDisk disk(TestName());
  SKIP_WITHOUT(disk);
  const std::string path = disk.File("prefs.sqlite3");
  {
    // A player past the tutorial with money and a best score.
    std::ostringstream errors;
    // The store lives only in this block, so it is closed before the disk turns read-only.
    auto store = OpenStore(path, errors);
    PlayerWithMoney(340)(*store.prefs);
    store.prefs->SetInt("MaxScore", 57);
    store.prefs->SetString("FirstGame", "false");
  }
  ASSERT_TRUE(disk.SetReadOnly(true));
  {
    // No starting values are given, so the 340 coins and the best score of 57 can come only from
    // the file.
    GameSession game({}, path);
    const Json s = game.State();
    ExpectMoneyShown(s, 340);
    EXPECT_EQ(Label(s, "maxTextScore"), "57");
    EXPECT_TRUE(Visible(s, "menuUI")) << "a returning player sees the menu, not the tutorial";
    EXPECT_FALSE(Visible(s, "teach"));
    EXPECT_TRUE(Visible(s, "saveNotice"));
    EXPECT_EQ(Label(s, "saveNotice"), "Progress cannot be saved:\nthe store is read-only");
    game.Play();
    ASSERT_TRUE(game.CutOneSegment());
  }
  EXPECT_TRUE(disk.SetReadOnly(false));
  // Read after the session's block has ended, so a write made while the game closes would be
  // noticed too.
  const auto kept = OnDisk(path);
  EXPECT_EQ(kept.at("Money"), PrefValue{340});
  EXPECT_EQ(kept.count("Experience"), 0u) << "nothing was written";
}

// Another program holds the store, from the launch on or from the middle of a
// session. Once it lets go, what the game could not save is saved within a
// second or so of play, with no write of the player's needed, and the notice goes.
TEST(StoreFaultsScene, SavingResumesByItselfOnceAnotherProgramLetsGoOfTheStore) {
  const std::string path = std::string(SNIPNET_TEST_TMP) + "/" + TestName() + ".sqlite3";
  for (const bool atLaunch : {true, false}) {
    SCOPED_TRACE(atLaunch ? "held at launch" : "held mid-game");
    // Declared before the game because the launch callback fills it by reference; it also outlives
    // the session.
    std::unique_ptr<LockHolder> other;
    GameSession game(PlayerWithMoney(340), path, [&] {
      if (atLaunch) other = std::make_unique<LockHolder>(path);
    });
    ExpectMoneyShown(game.State(), 340);
    game.Do("press settings");
    game.Do("wait 1");
    if (!atLaunch) other = std::make_unique<LockHolder>(path);
    // Without a lock really held, the notice and the unsaved value below would prove nothing.
    ASSERT_TRUE(other->held());
    game.Do("press hand");
    Json s = game.State();
    EXPECT_TRUE(Visible(s, "saveNotice"));
    EXPECT_EQ(Label(s, "saveNotice"), "Progress cannot be saved:\nanother program is using the store");
    game.Do("wait 3");
    // Three seconds is twice the wait allowed after the release, so a retry that got past the lock
    // would show up here.
    EXPECT_EQ(OnDisk(path).at("Hand"), PrefValue{std::string("right")}) << "still held";

    other->Release();
    game.Do("wait 1.5");
    EXPECT_FALSE(Visible(game.State(), "saveNotice"));
    const auto kept = OnDisk(path);
    // The "left" pressed while the store was held arrives with no further press.
    EXPECT_EQ(kept.at("Hand"), PrefValue{std::string("left")});
    EXPECT_EQ(kept.at("Money"), PrefValue{340});
    EXPECT_EQ(kept.count("MiddleScoreInGame"), 1u) << "the start-up's own writes are kept too";
  }
}

}  // namespace
}  // namespace snipnet::menu_scene
