/*
 * Lends a bounded number of Redis connections. A lease takes an idle one, or claims a place in the
 * open count and connects with the mutex released, so a slow connect holds up no other caller. Its
 * destructor keeps or closes the connection and wakes one waiter.
 */
#include "board/redis/redis_pool.h"

#include <algorithm>

namespace snipnet::board {

RedisPool::RedisPool(std::string host, int port, RedisPoolOptions options)
    : host_(std::move(host)), port_(port), where_(host_ + ":" + std::to_string(port_)), options_(options) {
  options_.connections = std::max(options_.connections, 1);
}

RedisPool::Lease::Lease(RedisPool& pool) : pool_(pool) {
  {
    std::unique_lock lock(pool_.mutex_);
    // Every lent connection comes back within its command timeout.
    pool_.given_.wait(lock, [&] { return !pool_.idle_.empty() || pool_.open_ < pool_.options_.connections; });
    if (!pool_.idle_.empty()) {
      connection_ = std::move(pool_.idle_.back());
      pool_.idle_.pop_back();
      kept_ = true;
      return;
    }
    ++pool_.open_;
  }
  try {
    connection_ = std::make_unique<RedisConnection>(pool_.host_, pool_.port_, pool_.options_.connectTimeout,
                                                    pool_.options_.commandTimeout);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the claimed place is given back here;
    // otherwise each failed connect would shrink the pool for good.
    const std::lock_guard lock(pool_.mutex_);
    --pool_.open_;
    pool_.given_.notify_one();
    throw;
  }
}

RedisPool::Lease::~Lease() {
  std::unique_ptr<RedisConnection> closing;
  {
    const std::lock_guard lock(pool_.mutex_);
    if (connection_->broken()) {
      closing = std::move(connection_);
      --pool_.open_;
    } else {
      pool_.idle_.push_back(std::move(connection_));
    }
  }
  pool_.given_.notify_one();
}

}  // namespace snipnet::board
