#include "board/sqlite/minute_counter.h"

namespace snipnet::board {

int64_t MinuteCounter::Count(const std::string& who, int64_t minute) {
  const std::lock_guard lock(mutex_);
  const int64_t count = ++minutes_[minute][who];
  // A request that crossed into the next minute as it came may still count
  // in the one before; anything older is done with.
  const int64_t latest = minutes_.rbegin()->first;
  minutes_.erase(minutes_.begin(), minutes_.lower_bound(latest - 1));
  return count;
}

}  // namespace snipnet::board
