/*
 * Wraps hiredis so that its failures become exceptions and its memory has an owner. Send passes
 * one command and takes ownership of the reply; Command adds ThrowIfError, which sorts error
 * replies into passing trouble and lasting refusals. RedisValue is only a view, so the RedisReply
 * it came from must outlive it. A failed exchange marks the connection broken, and each later Send
 * throws at once; an error reply does not, since the connection itself still works.
 */
#include "board/redis/redis_connection.h"

#include <hiredis/hiredis.h>
#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <ctime>
#include <stdexcept>

#include "board/board_store.h"

namespace snipnet::board {
namespace {

// hiredis writes with write(): to a socket Redis has closed, that raises
// SIGPIPE, which would end the whole board. For the length of one command
// the signal is held on this thread and, if the command raised it, taken
// and dropped; the failed write then shows as the connection's error.
class BrokenPipeHeld {
 public:
  BrokenPipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE that was already waiting belongs to someone else. It is noted here so that the
    // destructor leaves it in place.
    alreadyPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
  }
  ~BrokenPipeHeld() {
    // The signal must be taken before the old mask returns, or unblocking would deliver it. The
    // zero timeout makes sigtimedwait answer at once when nothing is pending, which ends the loop.
    if (!alreadyPending_) {
      const timespec now{};
      while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  BrokenPipeHeld(const BrokenPipeHeld&) = delete;
  BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t before_;
  bool alreadyPending_ = false;
};

// 1500 ms becomes 1 s and 500000 us.
timeval TimeOf(std::chrono::milliseconds span) {
  return timeval{static_cast<time_t>(span.count() / 1000), static_cast<suseconds_t>(span.count() % 1000 * 1000)};
}

// The error replies that say Redis cannot serve now but may soon: the
// doors answer them 503, as they answer a Redis that is down.
bool PassingTrouble(const std::string& error) {
  static constexpr std::string_view kPassing[] = {"LOADING",    "BUSY",     "MISCONF",     "OOM",       "READONLY",
                                                  "MASTERDOWN", "TRYAGAIN", "CLUSTERDOWN", "NOREPLICAS"};
  // The code is the error's first word, or all of it if there is no space. It is compared whole,
  // so BUSYKEY is not taken for BUSY.
  const std::string_view code = std::string_view(error).substr(0, error.find(' '));
  for (const std::string_view passing : kPassing) {
    if (code == passing) return true;
  }
  return false;
}

}  // namespace

bool RedisValue::IsNil() const { return reply_->type == REDIS_REPLY_NIL; }

bool RedisValue::IsError() const { return reply_->type == REDIS_REPLY_ERROR; }

std::string RedisValue::Text() const {
  if (reply_->type == REDIS_REPLY_INTEGER) return std::to_string(reply_->integer);
  // Nil and array replies carry no string and give empty text; callers that must tell nil from an
  // empty value ask IsNil first.
  if (reply_->str == nullptr) return {};
  return std::string(reply_->str, reply_->len);
}

int64_t RedisValue::Integer() const {
  // Digits sent as a string are refused too. Hash fields arrive that way, so they are read with
  // Text and parsed by the caller.
  if (reply_->type != REDIS_REPLY_INTEGER) throw std::runtime_error("Redis answered " + Text() + " for a number");
  return reply_->integer;
}

size_t RedisValue::Size() const { return reply_->type == REDIS_REPLY_ARRAY ? reply_->elements : 0; }

RedisValue RedisValue::operator[](size_t index) const {
  // Size is 0 for a reply that is no array, so indexing one throws here instead of reading a
  // missing element.
  if (index >= Size()) throw std::runtime_error("Redis answered fewer values than the board asked for");
  return RedisValue(reply_->element[index]);
}

RedisReply::RedisReply(redisReply* reply) : reply_(reply) {}

void RedisReply::Freer::operator()(redisReply* reply) const { freeReplyObject(reply); }

void RedisConnection::Closer::operator()(redisContext* context) const { redisFree(context); }

RedisConnection::RedisConnection(const std::string& host, int port, std::chrono::milliseconds connectTimeout,
                                 std::chrono::milliseconds commandTimeout)
    : where_(host + ":" + std::to_string(port)) {
  // The context is owned before it is checked, so the throws below still free it. hiredis answers
  // null only when it cannot allocate one; other failures are told in err.
  context_.reset(redisConnectWithTimeout(host.c_str(), port, TimeOf(connectTimeout)));
  if (!context_) throw StoreUnavailable("cannot reach Redis at " + where_ + ": out of memory");
  if (context_->err != 0) throw StoreUnavailable("cannot reach Redis at " + where_ + ": " + context_->errstr);
  if (redisSetTimeout(context_.get(), TimeOf(commandTimeout)) != REDIS_OK) {
    throw StoreUnavailable("cannot set a timeout on the connection to Redis at " + where_ + ": " + context_->errstr);
  }
}

RedisConnection::~RedisConnection() = default;

RedisReply RedisConnection::Send(const std::vector<std::string_view>& arguments) {
  if (broken_) throw StoreUnavailable("the connection to Redis at " + where_ + " has failed");
  std::vector<const char*> pointers;
  std::vector<size_t> lengths;
  pointers.reserve(arguments.size());
  lengths.reserve(arguments.size());
  for (const std::string_view argument : arguments) {
    // Lengths travel beside the pointers, so arguments need no closing zero and a replay may hold
    // zero bytes.
    pointers.push_back(argument.data());
    lengths.push_back(argument.size());
  }
  void* reply = nullptr;
  int failure = 0;
  {
    const BrokenPipeHeld held;
    reply = redisCommandArgv(context_.get(), static_cast<int>(arguments.size()), pointers.data(), lengths.data());
    // Read before the guard goes out of scope: its destructor makes system calls that can
    // overwrite errno, and the test below needs the value the command left.
    failure = errno;
  }
  if (reply == nullptr) {
    broken_ = true;
    // A timeout leaves this false, because Redis may still be running the command then.
    closedByRedis_ = context_->err == REDIS_ERR_EOF ||
                     (context_->err == REDIS_ERR_IO && (failure == ECONNRESET || failure == EPIPE));
    throw StoreUnavailable("lost the connection to Redis at " + where_ + ": " + context_->errstr);
  }
  return RedisReply(static_cast<redisReply*>(reply));
}

RedisReply RedisConnection::Command(const std::vector<std::string_view>& arguments) {
  RedisReply reply = Send(arguments);
  // Only the command's name goes into the message, not its other arguments. The list must not be
  // empty.
  ThrowIfError(reply, arguments.front());
  return reply;
}

void RedisConnection::ThrowIfError(const RedisReply& reply, std::string_view command) const {
  if (!reply.value().IsError()) return;
  const std::string error = reply.value().Text();
  const std::string message = "Redis at " + where_ + " refused " + std::string(command) + ": " + error;
  if (PassingTrouble(error)) throw StoreUnavailable(message);
  throw std::runtime_error(message);
}

}  // namespace snipnet::board
