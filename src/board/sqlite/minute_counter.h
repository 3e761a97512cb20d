#pragma once
// Requests counted per sender and minute, in memory. The SQLite store serves
// the board processes of one machine (one, in practice), so its counts need
// not outlive the process; only the latest minute and the one before it are
// kept, so the counts never grow with time.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace snipnet::board {

class MinuteCounter {
 public:
  // Counts one more request of `who` in `minute` and answers the count so far.
  int64_t Count(const std::string& who, int64_t minute);

 private:
  std::mutex mutex_;
  std::map<int64_t, std::unordered_map<std::string, int64_t>> minutes_;
};

}  // namespace snipnet::board
