// The store when the machine will not keep what the game writes: a full disk,
// a store another program holds, a read-only medium, a file that belongs to
// something else. The game must never lose what was kept, never keep half of
// a group, and never wait on the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/open_store.h"
#include "backends/store/sqlite/sqlite_pref_store.h"
#include "backends/store/sqlite/store_database.h"
#include "backends/store/sqlite/store_error.h"
#include "platform/reminder_rules.h"
#include "support/full_store_disk.h"
#include "support/lock_holder.h"
#include "support/scratch_folder.h"
#include "support/small_disk.h"

namespace snipnet {
namespace {

using testing::FillPastTheStoresLog;
using testing::LockHolder;
using testing::ReadWholeFile;
using testing::ScratchFolder;
using testing::SmallDisk;

std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// What another connection finds in the file, as a fresh launch would read it.
std::map<std::string, PrefValue> OnDisk(const std::string& path) {
  Database database(path, OpenMode::ReadOnly);
  return ReadStoredPrefs(database);
}

void MakePlayerStore(const std::string& path) {
  std::ostringstream errors;
  auto store = OpenStore(path, errors);
  store.prefs->SetInt("Money", 1000);
  store.prefs->SetString("Lock0", "locked");
  store.prefs->SetInt("MaxScore", 77);
  store.reminders->Schedule(0, "due", "now", Color(1, 1, 1), ReminderIcon::Bell);
}

#define SKIP_WITHOUT(disk) \
  if (!(disk).mounted()) GTEST_SKIP() << (disk).whyNot()

TEST(StoreFaults, FullDiskKeepsNoHalfGroupAndTheNextWriteKeepsEverythingOnceSpaceReturns) {
  SmallDisk disk(TestName());
  SKIP_WITHOUT(disk);
  const std::string path = disk.File("prefs.sqlite3");
  std::ostringstream errors;
  auto store = OpenStore(path, errors);
  PrefStore& prefs = *store.prefs;
  prefs.SetInt("Money", 1000);
  prefs.SetString("Lock1", "locked");
  ASSERT_EQ(prefs.saveProblem(), "");

  FillPastTheStoresLog(disk, path);
  // A purchase: undone when it cannot be kept.
  const bool bought = prefs.Atomically(
      [&] {
        prefs.SetInt("Money", 900);
        prefs.SetString("Lock1", "opened");
        prefs.SetInt("RemoveMoney", 100);
      },
      PrefStore::IfNotKept::Undo);
  EXPECT_FALSE(bought);
  EXPECT_EQ(prefs.saveProblem(), "the disk is full");
  EXPECT_EQ(prefs.GetInt("Money"), 1000);
  EXPECT_EQ(prefs.GetString("Lock1"), "locked");
  EXPECT_FALSE(prefs.HasKey("RemoveMoney"));
  EXPECT_FALSE(prefs.HasUnkeptWrites());

  // Banked coins: the game plays on with them in memory.
  const bool banked = prefs.Atomically([&] {
    prefs.SetInt("Money", 1010);
    prefs.SetInt("AllMoney", 10);
  });
  EXPECT_FALSE(banked);
  EXPECT_EQ(prefs.GetInt("Money"), 1010);
  EXPECT_EQ(prefs.GetInt("AllMoney"), 10);
  EXPECT_TRUE(prefs.HasUnkeptWrites());
  auto kept = OnDisk(path);
  EXPECT_EQ(kept.at("Money"), PrefValue{1000});
  EXPECT_EQ(kept.at("Lock1"), PrefValue{std::string("locked")});
  EXPECT_EQ(kept.count("AllMoney"), 0u);
  EXPECT_EQ(kept.count("RemoveMoney"), 0u);

  disk.Free();
  prefs.SetFloat("Music", 0.5f);
  EXPECT_EQ(prefs.saveProblem(), "");
  EXPECT_FALSE(prefs.HasUnkeptWrites());
  kept = OnDisk(path);
  EXPECT_EQ(kept.at("Money"), PrefValue{1010});
  EXPECT_EQ(kept.at("AllMoney"), PrefValue{10});
  EXPECT_EQ(kept.at("Music"), PrefValue{0.5f});
  EXPECT_EQ(kept.at("Lock1"), PrefValue{std::string("locked")});
  EXPECT_EQ(errors.str(), "");
}

// A game's worth of turns (a cut's experience and level, banked coins, a
// record, the statistics) on a disk that has room for the data: every one is
// saved, however long the game runs.
TEST(StoreFaults, ASmallDiskWithRoomForTheDataNeverStopsSaving) {
  struct Case {
    const char* name;
    size_t diskBytes;
    size_t leftFree;  // once the store is made; 0 for the whole disk
  };
  const Case cases[] = {
      {"a 512 KB disk", 512u << 10, 0},
      {"a disk with 48 KB left", 2u << 20, 48u << 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallDisk disk(TestName() + std::to_string(c.diskBytes), c.diskBytes);
    SKIP_WITHOUT(disk);
    const std::string path = disk.File("prefs.sqlite3");
    std::ostringstream errors;
    auto store = OpenStore(path, errors);
    PrefStore& prefs = *store.prefs;
    prefs.SetString("Hand", "right");
    if (c.leftFree > 0) disk.Fill(c.leftFree);
    int refused = 0;
    constexpr int kTurns = 1500;
    for (int turn = 1; turn <= kTurns; ++turn) {
      prefs.Atomically([&] {
        prefs.SetInt("Experience", turn * 3);
        prefs.SetInt("Level", turn / 100);
        prefs.SetInt("Money", turn);
        prefs.SetInt("AllMoney", turn * 2);
        prefs.SetString("FirstGame", turn % 2 ? "true" : "false");
      });
      prefs.SetInt("MaxScore", turn);
      if (!prefs.saveProblem().empty()) ++refused;
    }
    EXPECT_EQ(refused, 0) << "last problem: " << prefs.saveProblem();
    EXPECT_FALSE(prefs.HasUnkeptWrites());
    const auto kept = OnDisk(path);
    EXPECT_EQ(kept.at("Experience"), PrefValue{kTurns * 3});
    EXPECT_EQ(kept.at("Money"), PrefValue{kTurns});
    EXPECT_EQ(kept.at("MaxScore"), PrefValue{kTurns});
  }
}

// Another program holds the store when the game starts, longer than the game
// waits for it: the game plays the stored progress, and once the lock goes
// the next hand-over opens the store for writing again and keeps everything
// pending.
TEST(StoreFaults, AStoreLockedAtLaunchIsWrittenAgainOnceTheLockGoes) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  MakePlayerStore(path);
  LockHolder other(path);
  ASSERT_TRUE(other.held());
  std::ostringstream errors;
  auto store = OpenStore(path, errors);
  PrefStore& prefs = *store.prefs;
  EXPECT_NE(errors.str().find("another program is using it"), std::string::npos) << errors.str();
  EXPECT_EQ(prefs.GetInt("Money"), 1000);
  prefs.SetInt("Money", 1500);
  prefs.SetInt("Level", 3);
  EXPECT_EQ(prefs.saveProblem(), "another program is using the store");
  EXPECT_FALSE(prefs.KeepPending()) << "still held";

  other.Release();
  EXPECT_TRUE(prefs.KeepPending());
  EXPECT_EQ(prefs.saveProblem(), "");
  auto kept = OnDisk(path);
  EXPECT_EQ(kept.at("Money"), PrefValue{1500});
  EXPECT_EQ(kept.at("Level"), PrefValue{3});
  EXPECT_EQ(kept.at("MaxScore"), PrefValue{77});
  // The reminders share the reopened connection.
  store.reminders->CancelAll();
  EXPECT_EQ(store.reminders->problem(), "");
  EXPECT_TRUE(store.reminders->Pending().empty());
  prefs.SetInt("Level", 4);
  EXPECT_EQ(OnDisk(path).at("Level"), PrefValue{4});
}

// As the lock goes, the frame's try takes it at once for the file as it was
// judged at launch, and leaves a file changed meanwhile to a judging.
TEST(StoreFaults, AStoreLockedAtLaunchIsReopenedAtOnceOnlyAsItWasJudged) {
  struct Case {
    const char* name;
    const char* journalMode;
    bool letGo;
    std::function<void(const std::string& path)> meanwhile;
    Reopening::Outcome outcome;
  };
  const Case cases[] = {
      {"still held", "WAL", false, nullptr, Reopening::Outcome::Locked},
      {"let go", "WAL", true, nullptr, Reopening::Outcome::Reopened},
      {"let go after another program committed a change", "WAL", true,
       [](const std::string& path) { Database(path).Execute("UPDATE prefs SET value = 5 WHERE key = 'MaxScore'"); },
       Reopening::Outcome::Changed},
      {"let go and another file put in its place", "WAL", true,
       [](const std::string& path) {
         MakePlayerStore(path + ".new");
         std::filesystem::rename(path + ".new", path);
       },
       Reopening::Outcome::Changed},
      // The switch to the store's log rewrites the file's header: a judging's to make.
      {"held in rollback journal mode, let go", "DELETE", true, nullptr, Reopening::Outcome::Changed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.File("prefs.sqlite3");
    MakePlayerStore(path);
    Database(path).Execute((std::string("PRAGMA journal_mode=") + c.journalMode).c_str());
    auto other = std::make_unique<LockHolder>(path);
    ASSERT_TRUE(other->held());
    std::ostringstream errors;
    const auto database = OpenStoreDatabase(path, errors);
    ASSERT_TRUE(database->refusedUntilUnlocked()) << errors.str();
    if (c.letGo) other.reset();
    if (c.meanwhile) c.meanwhile(path);
    const Reopening reopening = ReopenIfUnchanged(*database);
    EXPECT_EQ(reopening.outcome, c.outcome);
    if (reopening.database) {
      reopening.database->Execute("UPDATE prefs SET value = 1100 WHERE key = 'Money'");
      EXPECT_EQ(OnDisk(path).at("Money"), PrefValue{1100}) << "it writes";
    }
  }
}

// Another program changed the store while it held it: the store is judged
// again, the whole of it, before the game writes to it, and that takes no
// hand-over's time: a later one takes the outcome.
TEST(StoreFaults, AStoreChangedWhileLockedIsJudgedAfreshBeforeItIsWrittenAgain) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  MakePlayerStore(path);
  auto other = std::make_unique<LockHolder>(path);
  ASSERT_TRUE(other->held());
  std::ostringstream errors;
  auto store = OpenStore(path, errors);
  auto& prefs = dynamic_cast<SqlitePrefStore&>(*store.prefs);
  prefs.SetInt("Money", 1500);
  EXPECT_FALSE(prefs.KeepPending()) << "still held";
  other.reset();
  Database(path).Execute("UPDATE prefs SET value = 88 WHERE key = 'MaxScore'");

  EXPECT_FALSE(prefs.KeepPending()) << "judged on another thread first";
  prefs.FinishReopening();
  EXPECT_TRUE(prefs.KeepPending());
  const auto kept = OnDisk(path);
  EXPECT_EQ(kept.at("Money"), PrefValue{1500});
  EXPECT_EQ(kept.at("MaxScore"), PrefValue{88}) << "the other program's change stays";
  store.reminders->CancelAll();
  EXPECT_EQ(store.reminders->problem(), "") << "the reminders share the reopened store";
}

TEST(StoreFaults, ALockHeldByAnotherProgramIsNotWaitedForAndLaterWritesTryAgain) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  std::ostringstream errors;
  auto store = OpenStore(path, errors);
  PrefStore& prefs = *store.prefs;
  prefs.SetInt("Money", 1000);

  LockHolder other(path);
  ASSERT_TRUE(other.held());
  // The lock stays held until the end of this block: a write that waited
  // for it would never return.
  prefs.SetInt("Money", 1200);
  EXPECT_EQ(prefs.saveProblem(), "another program is using the store");
  EXPECT_EQ(prefs.GetInt("Money"), 1200);
  store.reminders->CancelAll();
  EXPECT_EQ(store.reminders->problem(), "another program is using the store");
  other.Release();

  prefs.SetInt("Level", 3);
  EXPECT_EQ(prefs.saveProblem(), "");
  const auto kept = OnDisk(path);
  EXPECT_EQ(kept.at("Money"), PrefValue{1200});
  EXPECT_EQ(kept.at("Level"), PrefValue{3});
}

// A store that can be read but not written: the player's progress is played
// with, nothing is written, and the message is that of an unusable folder.
TEST(StoreFaults, AReadableStoreThatCannotBeWrittenIsPlayedWithItsProgressAndLeftAsItWas) {
  SmallDisk disk(TestName());
  SKIP_WITHOUT(disk);
  struct Case {
    const char* name;
    bool readOnlyMedium;
    const char* said;  // in the message
    const char* then;  // ... and what becomes of saving
    const char* why;   // the game's notice
  };
  const Case cases[] = {
      {"read-only medium", true, "it can be read but not written", "but nothing will be saved",
       "the store is read-only"},
      {"locked by another program", false, "another program is using it", "and saving once that program lets go",
       "another program is using the store"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = disk.File(std::string(c.readOnlyMedium ? "ro" : "locked") + ".sqlite3");
    MakePlayerStore(path);
    const std::string before = ReadWholeFile(path);
    {
      std::unique_ptr<LockHolder> other;
      if (c.readOnlyMedium) {
        ASSERT_TRUE(disk.SetReadOnly(true));
      } else {
        other = std::make_unique<LockHolder>(path);
        ASSERT_TRUE(other->held());
      }
      std::ostringstream errors;
      auto store = OpenStore(path, errors);
      EXPECT_NE(errors.str().find("cannot keep preferences at " + path + " (" + c.said + ")"), std::string::npos)
          << errors.str();
      EXPECT_NE(errors.str().find(std::string("playing with the progress stored there, ") + c.then),
                std::string::npos)
          << errors.str();
      EXPECT_EQ(store.prefs->GetInt("Money"), 1000);
      EXPECT_EQ(store.prefs->GetInt("MaxScore"), 77);
      store.prefs->SetInt("Money", 5);
      EXPECT_EQ(store.prefs->GetInt("Money"), 5) << "the session plays on with its own values";
      EXPECT_EQ(store.prefs->saveProblem(), c.why);
      store.reminders->CancelAll();  // refused without a throw
      EXPECT_EQ(store.reminders->Pending().size(), 1u);
      // One that could be shown but not removed would be shown at every run.
      int shown = 0;
      EXPECT_THROW(store.reminders->DeliverDue(std::numeric_limits<int64_t>::max(),
                                                [&](const Reminder&) { return ++shown > 0; }),
                   StoreError);
      EXPECT_EQ(shown, 0);
      if (c.readOnlyMedium) {
        EXPECT_TRUE(disk.SetReadOnly(false));
      }
    }
    EXPECT_EQ(OnDisk(path).at("Money"), PrefValue{1000});
    EXPECT_EQ(ReadWholeFile(path), before);
  }
}

TEST(StoreFaults, ReminderTextsAreBoundedSoEveryReminderCanBeDelivered) {
  ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  const std::string huge(1 << 20, 'a');
  // "é" is two bytes: a cut through it would leave a broken character.
  const std::string accents = std::string(kLongestReminderText - 1, 'b') + "\xc3\xa9" + "tail";
  std::ostringstream errors;
  {
    auto store = OpenStore(path, errors);
    store.reminders->Schedule(60, huge, accents, Color(1, 1, 1), ReminderIcon::Bell);
    // A row kept before texts were bounded.
    Database raw(path);
    raw.Execute(("INSERT INTO reminders(delay_seconds, due_unix, title, message, icon) VALUES(0, 0, 'old', '" +
                 huge + "', 'star')")
                    .c_str());
  }
  auto store = OpenStore(path, errors);
  const auto pending = store.reminders->Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].title, huge.substr(0, kLongestReminderText));
  EXPECT_EQ(pending[0].message, accents.substr(0, kLongestReminderText - 1));
  EXPECT_EQ(pending[1].message.size(), kLongestReminderText);
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace snipnet
