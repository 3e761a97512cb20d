#include "backends/store/sqlite/store_reopener.h"

#include <utility>

namespace snipnet {

StoreReopener::StoreReopener(Try quick, Try judge) : quick_(std::move(quick)), judge_(std::move(judge)) {}

StoreReopener::~StoreReopener() { Wait(); }

void StoreReopener::Wait() {
  if (worker_.joinable()) worker_.join();
}

std::shared_ptr<Database> StoreReopener::Poll() {
  if (givenUp_) return nullptr;
  std::optional<Reopening> judged;
  {
    const std::lock_guard lock(mutex_);
    if (judging_) return nullptr;
    judged = std::exchange(judgement_, std::nullopt);
  }
  Wait();  // it has ended: this returns at once
  // A judging that found the lock taken again is tried afresh, now.
  const Reopening outcome = judged && judged->outcome != Reopening::Outcome::Locked ? std::move(*judged) : quick_();
  switch (outcome.outcome) {
    case Reopening::Outcome::Reopened: return outcome.database;
    case Reopening::Outcome::Locked: return nullptr;
    case Reopening::Outcome::Unusable: givenUp_ = true; return nullptr;
    case Reopening::Outcome::Changed: break;
  }
  {
    const std::lock_guard lock(mutex_);
    judging_ = true;
  }
  worker_ = std::thread(&StoreReopener::Judge, this);
  return nullptr;
}

void StoreReopener::Judge() {
  Reopening outcome{Reopening::Outcome::Unusable};
  try {
    outcome = judge_();
  } catch (...) {
    // Nothing may leave a thread's function; a judging that failed so is given up.
  }
  const std::lock_guard lock(mutex_);
  judgement_ = std::move(outcome);
  judging_ = false;
}

}  // namespace snipnet
