// Groups of writes on the preference store: kept all together or not at all,
// and what the game reads when the backend cannot keep them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "backends/headless/headless_services.h"

namespace snipnet {
namespace {

using IfNotKept = PrefStore::IfNotKept;

struct GroupCase {
  const char* name;
  IfNotKept ifNotKept;
  int moneyRead;      // what the game reads after the failed group
  bool themeKeyRead;  // the group's new key is still there
};

TEST(PrefGroups, AGroupTheBackendRefusesIsUndoneOrKeptInMemoryAsAsked) {
  const GroupCase cases[] = {
      {"undone", IfNotKept::Undo, 1000, false},
      {"kept in memory", IfNotKept::KeepInMemory, 900, true},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPrefStore prefs;
    prefs.SetInt("Money", 1000);
    prefs.SetString("Lock0", "locked");
    prefs.RefuseToKeep("the disk is full");
    const bool kept = prefs.Atomically(
        [&] {
          prefs.SetInt("Money", 900);
          prefs.DeleteKey("Lock0");
          prefs.SetInt("ColorSelectTheme", 1);
        },
        c.ifNotKept);
    EXPECT_FALSE(kept);
    EXPECT_EQ(prefs.saveProblem(), "the disk is full");
    EXPECT_EQ(prefs.GetInt("Money"), c.moneyRead);
    EXPECT_EQ(prefs.HasKey("ColorSelectTheme"), c.themeKeyRead);
    EXPECT_EQ(prefs.HasKey("Lock0"), !c.themeKeyRead);
    EXPECT_EQ(prefs.kept().at("Money"), PrefValue{1000}) << "nothing of the group was kept";
    EXPECT_EQ(prefs.kept().count("ColorSelectTheme"), 0u);

    // Space returns: the next write hands over whatever memory still holds.
    prefs.KeepAgain();
    prefs.SetFloat("Music", 0.25f);
    EXPECT_EQ(prefs.saveProblem(), "");
    EXPECT_FALSE(prefs.HasUnkeptWrites());
    EXPECT_EQ(prefs.kept(), prefs.All());
  }
}

TEST(PrefGroups, InnerGroupsJoinTheOutermostWhichDecides) {
  MemoryPrefStore prefs;
  prefs.SetInt("Money", 50);
  prefs.RefuseToKeep("the disk is full");
  const bool kept = prefs.Atomically(
      [&] {
        EXPECT_TRUE(prefs.Atomically([&] { prefs.SetInt("Money", 0); }));  // joins, undecided
        prefs.SetString("Lock0", "opened");
      },
      IfNotKept::Undo);
  EXPECT_FALSE(kept);
  EXPECT_EQ(prefs.GetInt("Money"), 50);
  EXPECT_FALSE(prefs.HasKey("Lock0"));
}

TEST(PrefGroups, AThrowingGroupLeavesNothingBehind) {
  MemoryPrefStore prefs;
  prefs.SetInt("Money", 50);
  EXPECT_THROW(prefs.Atomically([&] {
    prefs.SetInt("Money", 0);
    throw std::runtime_error("interrupted");
  }),
               std::runtime_error);
  EXPECT_EQ(prefs.GetInt("Money"), 50);
  EXPECT_FALSE(prefs.HasUnkeptWrites());
  EXPECT_EQ(prefs.kept().at("Money"), PrefValue{50});
}

TEST(PrefGroups, EarlierUnkeptWritesSurviveAnUndoneGroupAndGoWithTheNextOne) {
  MemoryPrefStore prefs;
  prefs.RefuseToKeep("another program is using the store");
  prefs.SetInt("AllMoney", 10);  // kept in memory only
  EXPECT_FALSE(prefs.Atomically([&] { prefs.SetInt("Money", 7); }, IfNotKept::Undo));
  EXPECT_EQ(prefs.GetInt("AllMoney"), 10);
  EXPECT_FALSE(prefs.HasKey("Money"));
  prefs.KeepAgain();
  EXPECT_TRUE(prefs.Atomically([&] { prefs.SetInt("Money", 7); }, IfNotKept::Undo));
  EXPECT_EQ(prefs.kept().at("AllMoney"), PrefValue{10});
  EXPECT_EQ(prefs.kept().at("Money"), PrefValue{7});
}

}  // namespace
}  // namespace snipnet
