#pragma once
// Opening for writing again a store that was read-only because another
// program held its lock, without a frame ever waiting for it. Each try first
// takes the lock on the caller's thread without waiting (the file unchanged
// since it was judged, that is all there is to it); only a file that changed
// meanwhile is judged afresh, the whole of it, on a worker thread, whose
// outcome a later try takes.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace snipnet {

class Database;

// What one try to open the store for writing again came to.
struct Reopening {
  enum class Outcome {
    Reopened,  // `database` writes
    Locked,    // another program still holds it: try again later
    Changed,   // free, but not the file judged before: judge it afresh
    Unusable,  // no longer a store this version may write: stop trying
  };
  Outcome outcome = Outcome::Locked;
  std::shared_ptr<Database> database;
};

class StoreReopener {
 public:
  using Try = std::function<Reopening()>;
  // `quick` runs on the caller's thread and must never wait; `judge` runs on
  // the reopener's worker thread, sharing nothing with the caller, and must
  // not throw.
  StoreReopener(Try quick, Try judge);
  // Waits for a judging in progress.
  ~StoreReopener();
  StoreReopener(const StoreReopener&) = delete;
  StoreReopener& operator=(const StoreReopener&) = delete;

  // The store opened for writing, or nothing yet. Never waits: it takes the
  // outcome of a judging that has ended, or tries quickly, starting a
  // judging when the file has changed; while one runs it does nothing.
  std::shared_ptr<Database> Poll();
  // Waits for a judging in progress to end (its outcome is the next Poll's).
  void Wait();

 private:
  void Judge();

  Try quick_, judge_;
  bool givenUp_ = false;
  std::thread worker_;
  std::mutex mutex_;
  bool judging_ = false;                 // guarded by mutex_
  std::optional<Reopening> judgement_;   // guarded by mutex_: ended, not taken yet
};

}  // namespace snipnet
