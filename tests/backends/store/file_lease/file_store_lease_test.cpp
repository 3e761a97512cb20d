// The store's lease between copies of the game, each lease here standing for
// one process (the locks belong to open files, so two in one process meet as
// two processes do).
#include "backends/store/file_lease/file_store_lease.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "support/scratch_folder.h"

namespace snipnet {
namespace {

using State = StoreLease::State;
using Change = StoreLease::Change;

// One store path shared by every lease a test opens. The leases are locals declared after this
// object, so they are destroyed before the folder and the error stream go.
struct Leases {
  testing::ScratchFolder folder;
  std::string store = folder.File("prefs.sqlite3");
  std::ostringstream errors;
  std::unique_ptr<StoreLease> Open() { return FileStoreLease::Open(store, errors); }
};

TEST(FileStoreLease, TheStoreChangesHandsOnlyWhenTheHolderLetsGo) {
  Leases l;
  auto first = l.Open();
  auto second = l.Open();
  EXPECT_EQ(first->state(), State::Held);
  EXPECT_EQ(second->state(), State::Elsewhere);
  EXPECT_EQ(first->Poll(), Change::None) << "nobody asks yet";

  second->Claim();
  EXPECT_EQ(second->state(), State::Claiming);
  EXPECT_EQ(second->Poll(), Change::None) << "the holder has not let go";
  EXPECT_EQ(second->Poll(), Change::None);
  // The holder learns of the claim only from its own Poll, and goes on holding until it calls
  // GiveUp.
  EXPECT_EQ(first->Poll(), Change::Asked);
  EXPECT_EQ(first->state(), State::Held) << "asking takes nothing until the holder gives up";
  first->GiveUp();
  EXPECT_EQ(first->state(), State::Elsewhere);
  EXPECT_EQ(first->Poll(), Change::None);
  EXPECT_EQ(second->Poll(), Change::Granted);
  EXPECT_EQ(second->state(), State::Held);
  EXPECT_EQ(second->Poll(), Change::None) << "the claim is over once granted";

  // And back again.
  first->Claim();
  first->Poll();
  EXPECT_EQ(second->Poll(), Change::Asked);
  second->GiveUp();
  EXPECT_EQ(first->Poll(), Change::Granted);
  EXPECT_EQ(second->state(), State::Elsewhere);
}

TEST(FileStoreLease, AHolderThatEndsLetsGoWithoutBeingAsked) {
  Leases l;
  auto holder = l.Open();
  auto waiting = l.Open();
  waiting->Claim();
  EXPECT_EQ(waiting->Poll(), Change::None);
  // Destroying the lease without GiveUp stands for a process that ends; the waiting claim is
  // granted at its next Poll.
  holder.reset();
  EXPECT_EQ(waiting->Poll(), Change::Granted);
  // Opening does not claim: a lease opened while another holds the store starts out as Elsewhere.
  auto late = l.Open();
  EXPECT_EQ(late->state(), State::Elsewhere);
}

TEST(FileStoreLease, TwoClaimantsAreGrantedOneAtATime) {
  Leases l;
  auto holder = l.Open();
  auto a = l.Open();
  auto b = l.Open();
  a->Claim();
  b->Claim();
  // The order of these polls decides who is first in line: a polls before b, so b queues behind
  // it.
  a->Poll();  // a keeps the claim
  b->Poll();
  EXPECT_EQ(holder->Poll(), Change::Asked);
  holder->GiveUp();
  // The store is free at this point, yet b gets nothing, because the claim ahead of it has still
  // to be granted.
  EXPECT_EQ(b->Poll(), Change::None) << "b waits behind a's claim";
  EXPECT_EQ(a->Poll(), Change::Granted);
  EXPECT_EQ(b->Poll(), Change::None) << "a holds now";
  // b has not called Claim again; its first claim outlives the change of holder.
  EXPECT_EQ(a->Poll(), Change::Asked) << "b's claim reaches the new holder";
  a->GiveUp();
  EXPECT_EQ(b->Poll(), Change::Granted);
}

// A lock file that cannot be had (a link in its place, a read-only folder).
TEST(FileStoreLease, ALinkInPlaceOfALockFileIsNotFollowedAndTheStoreIsHeldAloneWithOneLine) {
  Leases l;
  const std::string elsewhere = l.folder.File("somebody-elses-file");
  testing::WriteWholeFile(elsewhere, "keep me");
  // The link has to be in place before Open, at the store's path with ".lock" added. Were it
  // followed and written through, the text read back below would differ.
  ASSERT_EQ(symlink(elsewhere.c_str(), (l.store + ".lock").c_str()), 0);
  auto lease = l.Open();
  EXPECT_EQ(lease->state(), State::Held);
  EXPECT_EQ(testing::ReadWholeFile(elsewhere), "keep me");
  const std::string said = l.errors.str();
  EXPECT_NE(said.find("cannot lock the preference store " + l.store), std::string::npos) << said;
  // Counting line ends catches a second message, which the search above would let pass.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
}  // namespace snipnet
