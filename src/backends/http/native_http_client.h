#pragma once
// Requests to the scores board from the desktop and the headless program. A
// worker thread of the client's own sends them one after another and keeps
// their answers until the game's thread takes them; nothing it does ever
// calls into the game. Each request is bounded: the connection, every read
// and every write time out, and an answer longer than the request allows is
// cut off unread. Destroying the client cuts off the request under way.
#include <memory>
#include <utility>
#include <vector>

#include "platform/board_address.h"
#include "platform/http_client.h"

namespace snipnet {

struct HttpTimeouts {
  int connectSeconds = 5;
  int readSeconds = 10;
  int writeSeconds = 10;
};

class NativeHttpClient final : public HttpClient {
 public:
  // Requests beyond this many waiting are answered at once, with no status.
  static constexpr size_t kMostWaiting = 32;

  explicit NativeHttpClient(BoardAddress address, HttpTimeouts timeouts = {});
  ~NativeHttpClient() override;
  NativeHttpClient(const NativeHttpClient&) = delete;
  NativeHttpClient& operator=(const NativeHttpClient&) = delete;

  Ticket Send(HttpRequest request) override;
  std::vector<std::pair<Ticket, HttpAnswer>> TakeAnswers() override;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace snipnet
