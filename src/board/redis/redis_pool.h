#pragma once
// A few connections to one Redis, lent to one caller at a time (a hiredis
// context is not thread safe). A connection that failed is closed rather
// than kept; the next caller connects afresh, so the pool comes back by
// itself once Redis does.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "board/board_store.h"
#include "board/redis/redis_connection.h"

namespace snipnet::board {

struct RedisPoolOptions {
  std::chrono::milliseconds connectTimeout{2000};
  std::chrono::milliseconds commandTimeout{2000};
  int connections = 8;  // at most this many commands under way at once
};

class RedisPool {
 public:
  RedisPool(std::string host, int port, RedisPoolOptions options);

  const std::string& where() const { return where_; }

  // Runs `use` on a connection of the pool and answers what it answers. A
  // kept connection that Redis closed meanwhile (it restarted) fails at its
  // first command; `use` then runs again on another, up to once per
  // connection the pool keeps, so each use must be safe to repeat.
  template <class Use>
  std::invoke_result_t<Use&, RedisConnection&> With(Use&& use) {
    for (int tries = 0;; ++tries) {
      Lease lease(*this);
      try {
        return use(lease.connection());
      } catch (const StoreUnavailable&) {
        if (!lease.kept() || !lease.connection().closedByRedis() || tries >= options_.connections) throw;
      }
    }
  }

 private:
  // A connection on loan: given back when the lease ends, unless it broke.
  class Lease {
   public:
    explicit Lease(RedisPool& pool);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    RedisConnection& connection() const { return *connection_; }
    // It was opened for an earlier caller (and may have gone stale since).
    bool kept() const { return kept_; }

   private:
    RedisPool& pool_;
    std::unique_ptr<RedisConnection> connection_;
    bool kept_ = false;
  };

  std::string host_;
  int port_;
  std::string where_;
  RedisPoolOptions options_;
  std::mutex mutex_;
  std::condition_variable given_;
  std::vector<std::unique_ptr<RedisConnection>> idle_;
  int open_ = 0;  // idle and lent
};

}  // namespace snipnet::board
