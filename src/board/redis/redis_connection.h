#pragma once
// One connection to Redis: a hiredis context, used by one thread at a time.
// Connecting and every command are bounded by timeouts, so that a Redis that
// stopped or hangs turns into StoreUnavailable within them; a connection
// that failed once is broken for good and is closed by whoever holds it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;
struct redisReply;

namespace snipnet::board {

// A view of a reply or of one of its elements.
class RedisValue {
 public:
  explicit RedisValue(const redisReply* reply) : reply_(reply) {}
  bool IsNil() const;
  bool IsError() const;
  // A string, status or error reply's bytes.
  std::string Text() const;
  // An integer reply's value.
  int64_t Integer() const;
  // An array reply's elements.
  size_t Size() const;
  RedisValue operator[](size_t index) const;

 private:
  const redisReply* reply_;
};

class RedisReply {
 public:
  explicit RedisReply(redisReply* reply);
  RedisValue value() const { return RedisValue(reply_.get()); }

 private:
  struct Freer {
    void operator()(redisReply* reply) const;
  };
  std::unique_ptr<redisReply, Freer> reply_;
};

class RedisConnection {
 public:
  // Throws StoreUnavailable when Redis cannot be reached within `connectTimeout`.
  RedisConnection(const std::string& host, int port, std::chrono::milliseconds connectTimeout,
                  std::chrono::milliseconds commandTimeout);
  ~RedisConnection();
  RedisConnection(const RedisConnection&) = delete;
  RedisConnection& operator=(const RedisConnection&) = delete;

  // Sends one command, its arguments binary-safe, and answers Redis's reply,
  // an error reply included. Throws StoreUnavailable when the connection
  // fails (and is broken from then on).
  RedisReply Send(const std::vector<std::string_view>& arguments);
  // The same, an error reply thrown: StoreUnavailable for those that say
  // Redis cannot serve now (loading, out of memory, failing to write its
  // log, ...), std::runtime_error for the rest.
  RedisReply Command(const std::vector<std::string_view>& arguments);
  // Throws an error reply to `command` as Command does.
  void ThrowIfError(const RedisReply& reply, std::string_view command) const;

  bool broken() const { return broken_; }
  // Redis closed the connection before answering (it stopped or restarted):
  // the command never ran, or ran whole.
  bool closedByRedis() const { return closedByRedis_; }

 private:
  struct Closer {
    void operator()(redisContext* context) const;
  };
  std::string where_;
  std::unique_ptr<redisContext, Closer> context_;
  bool broken_ = false;
  bool closedByRedis_ = false;
};

}  // namespace snipnet::board
