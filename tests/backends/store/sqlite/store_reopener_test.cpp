// Opening a store for writing again once another program's lock has gone,
// as the frame's thread sees it: its try never waits, and the whole file is
// judged only when it is free and has changed, on another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "backends/store/sqlite/database.h"
#include "backends/store/sqlite/store_reopener.h"

namespace snipnet {
namespace {

using Outcome = Reopening::Outcome;

std::shared_ptr<Database> AStore() { return std::make_shared<Database>(Database::kInMemoryPath); }

// A try that counts its runs and comes to `outcome` every time.
StoreReopener::Try Counting(std::atomic<int>& runs, Reopening outcome) {
  return [&runs, outcome] {
    ++runs;
    return outcome;
  };
}

TEST(StoreReopener, WhileTheLockIsHeldNothingIsJudged) {
  std::atomic<int> quick = 0, judged = 0;
  StoreReopener reopener(Counting(quick, {Outcome::Locked}), Counting(judged, {Outcome::Reopened, AStore()}));
  for (int retry = 0; retry < 5; ++retry) {
    EXPECT_EQ(reopener.Poll(), nullptr);
    reopener.Wait();
  }
  EXPECT_EQ(quick, 5);
  EXPECT_EQ(judged, 0);
}

TEST(StoreReopener, AnUnchangedStoreIsReopenedByTheQuickTryAlone) {
  std::atomic<int> quick = 0, judged = 0;
  const auto store = AStore();
  StoreReopener reopener(Counting(quick, {Outcome::Reopened, store}), Counting(judged, {Outcome::Unusable}));
  EXPECT_EQ(reopener.Poll(), store);
  EXPECT_EQ(judged, 0);
}

TEST(StoreReopener, AChangedStoreIsJudgedOnAnotherThreadAndTakenByTheNextTry) {
  std::atomic<int> quick = 0;
  std::thread::id judgedOn;
  const auto store = AStore();
  StoreReopener reopener(Counting(quick, {Outcome::Changed}), [&] {
    judgedOn = std::this_thread::get_id();
    return Reopening{Outcome::Reopened, store};
  });
  EXPECT_EQ(reopener.Poll(), nullptr);
  reopener.Wait();
  EXPECT_EQ(reopener.Poll(), store);
  EXPECT_EQ(quick, 1);
  EXPECT_NE(judgedOn, std::thread::id());
  EXPECT_NE(judgedOn, std::this_thread::get_id());
}

// The judging is held until the end: a try that waited for it would never return.
TEST(StoreReopener, TriesWhileAJudgingRunsNeitherWaitForItNorStartAnother) {
  std::atomic<int> quick = 0, judged = 0;
  std::promise<void> finish;
  const std::shared_future<void> finished = finish.get_future().share();
  const auto store = AStore();
  StoreReopener reopener(Counting(quick, {Outcome::Changed}), [&] {
    ++judged;
    finished.wait();
    return Reopening{Outcome::Reopened, store};
  });
  for (int retry = 0; retry < 3; ++retry) EXPECT_EQ(reopener.Poll(), nullptr);
  EXPECT_EQ(quick, 1);
  finish.set_value();
  reopener.Wait();
  EXPECT_EQ(reopener.Poll(), store);
  EXPECT_EQ(judged, 1);
}

// Three tries, each after the last one's judging has ended.
TEST(StoreReopener, AJudgingThatFindsTheLockTakenAgainIsTriedAgainAndAnUnusableStoreIsGivenUp) {
  const std::pair<Outcome, int> cases[] = {{Outcome::Locked, 3}, {Outcome::Unusable, 1}};
  for (const auto& [judgement, quickTries] : cases) {
    SCOPED_TRACE(static_cast<int>(judgement));
    std::atomic<int> quick = 0, judged = 0;
    StoreReopener reopener(Counting(quick, {Outcome::Changed}), Counting(judged, {judgement}));
    for (int retry = 0; retry < 3; ++retry) {
      EXPECT_EQ(reopener.Poll(), nullptr);
      reopener.Wait();
    }
    EXPECT_EQ(quick, quickTries);
    EXPECT_EQ(judged, quickTries);
  }
}

}  // namespace
}  // namespace snipnet
