#pragma once
// An HttpClient that sends nothing anywhere: it keeps every request, and the
// test answers them, in any order, as a board (or a dead network) would.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/http_client.h"

namespace snipnet::testing {

class ScriptedBoard final : public HttpClient {
 public:
  struct Sent {
    Ticket ticket;
    HttpRequest request;
    bool answered = false;
  };

  Ticket Send(HttpRequest request) override {
    sent_.push_back({next_, std::move(request)});
    return next_++;
  }
  std::vector<std::pair<Ticket, HttpAnswer>> TakeAnswers() override { return std::exchange(ready_, {}); }

  // Answers the oldest request still waiting; its answer is taken at the client's next call.
  void AnswerNext(HttpAnswer answer) {
    for (Sent& s : sent_) {
      if (s.answered) continue;
      s.answered = true;
      ready_.emplace_back(s.ticket, std::move(answer));
      return;
    }
    throw std::logic_error("no request waits for an answer");
  }
  static HttpAnswer Status(int status, std::string body = {}, std::optional<long> retryAfter = std::nullopt) {
    HttpAnswer a;
    a.status = status;
    a.body = std::move(body);
    a.retryAfterSeconds = retryAfter;
    return a;
  }
  static HttpAnswer Gone() {
    HttpAnswer a;
    a.error = "Connection refused";
    return a;
  }

  const std::vector<Sent>& sent() const { return sent_; }
  size_t waiting() const {
    size_t n = 0;
    for (const Sent& s : sent_) n += !s.answered;
    return n;
  }

 private:
  std::vector<Sent> sent_;
  std::vector<std::pair<Ticket, HttpAnswer>> ready_;
  Ticket next_ = 1;
};

}  // namespace snipnet::testing
