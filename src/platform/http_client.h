#pragma once
// Requests to one web service (the scores board), answered later: a request
// is handed over and never waited for, and its answer is taken between
// frames on the game's own thread. Each backend keeps the request's bounds:
// a timeout for connecting and for each read, and an answer no longer than
// the request allows. A service that is gone, slow or talking nonsense is an
// answer with no status and the reason, never a stalled frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace snipnet {

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string path;  // from the service's root, with its query: "/v1/boards/all?top=50"
  std::string body;  // a post's JSON
  size_t maxAnswerBytes = 64 * 1024;  // a longer answer is no answer
};

struct HttpAnswer {
  int status = 0;     // the HTTP status; 0 when none came (no connection, timeout, too long)
  std::string body;
  std::string error;  // why no status came
  std::optional<long> retryAfterSeconds;  // the service's Retry-After, in seconds
  bool answered() const { return status != 0; }
};

class HttpClient {
 public:
  using Ticket = uint64_t;
  virtual ~HttpClient() = default;
  // Hands the request over and returns at once; its answer comes with the ticket.
  virtual Ticket Send(HttpRequest request) = 0;
  // The answers that came since the last call, in the order they came.
  virtual std::vector<std::pair<Ticket, HttpAnswer>> TakeAnswers() = 0;
};

// The seconds of a Retry-After header (a whole number, at most a day), or
// nothing for one that is absent or not seconds (an HTTP date is not honoured).
std::optional<long> RetryAfterSeconds(std::string_view header);

}  // namespace snipnet
