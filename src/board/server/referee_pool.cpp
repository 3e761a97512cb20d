/*
 * Plays submitted replays on worker threads and hands each verdict back through a future. Submit
 * queues a job under mutex_ and wakes one thread; Work takes it, plays it with the lock released
 * and fulfils its promise. The destructor lets the queue run empty before it joins.
 */
#include "board/server/referee_pool.h"

namespace snipnet::board {

RefereePool::RefereePool(const std::string& contentDir, unsigned workers, size_t queueLength,
                         std::chrono::milliseconds limit)
    : referee_(contentDir), queueLength_(queueLength), limit_(limit) {
  // hardware_concurrency() may answer 0 when the count is unknown, so one thread is the least.
  if (workers == 0) workers = std::max(1u, std::thread::hardware_concurrency());
  threads_.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

RefereePool::~RefereePool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

std::optional<std::future<Verdict>> RefereePool::Submit(Replay replay) {
  std::future<Verdict> verdict;
  {
    const std::lock_guard lock(mutex_);
    // A run that a free referee takes at once never counts as waiting.
    if (queue_.size() + playing_ >= capacity()) return std::nullopt;
    queue_.push_back(Job{std::move(replay), {}});
    // Taken before the lock goes, as a worker may then move the job away.
    verdict = queue_.back().verdict.get_future();
  }
  wake_.notify_one();
  return verdict;
}

void RefereePool::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Replays already waiting are still played: their senders wait for an answer.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      ++playing_;
    }
    Verdict verdict;
    try {
      verdict.game = referee_.Verify(std::move(job.replay), verdict.error, limit_);
    } catch (const std::exception& e) {
      verdict.error = std::string("the game could not be played again: ") + e.what();
    }
    {
      // Lowered before the verdict is set, so an answered run no longer counts against capacity().
      const std::lock_guard lock(mutex_);
      --playing_;
    }
    job.verdict.set_value(std::move(verdict));
  }
}

}  // namespace snipnet::board
