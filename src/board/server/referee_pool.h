#pragma once
// The referees: a pool of threads that play submitted replays again with the
// game's own simulation, fed from a bounded queue. A queue that is full turns
// a run away at once (the doors answer 503) rather than letting waits grow
// without end.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "replay/replay.h"
#include "replay/replay_verify.h"

namespace snipnet::board {

struct Verdict {
  std::optional<VerifiedGame> game;  // nothing for a refused replay
  std::string error;
};

class RefereePool {
 public:
  // `workers` threads (0: one per core); at most `queueLength` replays
  // waiting beside those being played; a replay still playing after `limit`
  // of its thread's time is refused.
  RefereePool(const std::string& contentDir, unsigned workers, size_t queueLength, std::chrono::milliseconds limit);
  ~RefereePool();
  RefereePool(const RefereePool&) = delete;
  RefereePool& operator=(const RefereePool&) = delete;

  uint64_t contentFingerprint() const { return referee_.contentFingerprint(); }
  unsigned workers() const { return unsigned(threads_.size()); }
  // The most runs it holds at once: those being played and those waiting.
  size_t capacity() const { return threads_.size() + queueLength_; }

  // The verdict to come, or nothing if the queue is full.
  std::optional<std::future<Verdict>> Submit(Replay replay);

 private:
  struct Job {
    Replay replay;
    std::promise<Verdict> verdict;
  };
  void Work();

  const ReplayReferee referee_;
  const size_t queueLength_;
  const std::chrono::milliseconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  size_t playing_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace snipnet::board
