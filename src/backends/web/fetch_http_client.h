#pragma once
// Requests to the scores board from the page, through the browser's fetch.
// The browser runs them on its own; their answers wait on the page's side
// until the game takes them between frames. Each is bounded as the native
// client's are: a timeout (fetch aborted) and an answer read no further
// than the request allows.
#include <string>
#include <utility>
#include <vector>

#include "platform/http_client.h"

namespace snipnet {

class FetchHttpClient final : public HttpClient {
 public:
  static constexpr int kTimeoutMs = 15000;

  // `root`: the board's address, the page's own origin when it serves the board too.
  explicit FetchHttpClient(std::string root);
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  Ticket Send(HttpRequest request) override;
  std::vector<std::pair<Ticket, HttpAnswer>> TakeAnswers() override;

 private:
  std::string root_;
  std::vector<Ticket> pending_;
  Ticket next_ = 1;
};

// The board the page talks to: `built` where the build names one, else the
// page's own origin; empty where there is none ("off", or a page opened from a file).
std::string PageBoardRoot(const std::string& built);

}  // namespace snipnet
