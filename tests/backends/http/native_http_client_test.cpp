// The desktop's HttpClient against a real server on a loopback port: answers
// come back on the caller's thread with their status, body and Retry-After;
// an answer past its bound, a server that says nothing and one that is not
// there are answers with no status and the reason.
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "backends/http/native_http_client.h"

namespace snipnet {
namespace {

constexpr auto kGiveUp = std::chrono::seconds(60);  // only a guard against a client that never answers

// Runs an httplib server on its own thread for as long as the object lives. The routes are all
// registered before the thread starts, so no request can meet a half-filled table.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/board/v1/hello", [](const httplib::Request&, httplib::Response& r) {
      r.set_header("Retry-After", "30");
      r.set_content("hello", "text/plain");
    });
    // Sends back the content type and the body it received in one string, so the test can check
    // from the answer alone what the client put on the wire.
    server_.Post("/board/v1/runs", [](const httplib::Request& q, httplib::Response& r) {
      r.status = 201;
      r.set_content(q.get_header_value("Content-Type") + " " + q.body, "text/plain");
    });
    // set_content knows the whole body, so the answer states its length in Content-Length ahead of
    // the 100000 bytes.
    server_.Get("/board/v1/long", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(std::string(100000, 'x'), "text/plain");
    });
    server_.Get("/board/v1/long-unsaid", [](const httplib::Request&, httplib::Response& r) {
      // A chunked answer carries no total length, so its size shows only as the bytes come in.
      // httplib calls the provider again with the offset reached so far: 100 parts of 1000 bytes,
      // then done() at offset 100000.
      r.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 100000) {
          sink.done();
          return true;
        }
        const std::string part(1000, 'y');
        return sink.write(part.data(), part.size());
      });
    });
    // Holds the request open until the destructor sets release_. The predicate also covers a
    // handler that starts waiting after the notification has gone out.
    server_.Get("/board/v1/silent", [this](const httplib::Request&, httplib::Response& r) {
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return release_; });
      r.set_content("late", "text/plain");
    });
    // Binding happens here and not on the thread, so port_ is set before the constructor returns
    // and Address() can be used at once.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LoopbackServer() {
    {
      // Setting the flag under the mutex keeps a silent handler from missing it between its check
      // and its wait. This has to come before stop() and join(): the listening thread cannot end
      // while a handler is still blocked.
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  // The second part is the path prefix: a request for "/v1/hello" reaches the route
  // "/board/v1/hello".
  BoardAddress Address() const { return {"http://127.0.0.1:" + std::to_string(port_), "/board"}; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

// A loopback port bound and given back at once, never listened on.
int PortNobodyListensOn() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  // The port in the zeroed address is 0, which lets the system choose a free one; getsockname then
  // reads back which it was.
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  close(fd);
  return ntohs(a.sin_port);
}

// Every answer to `tickets`, waiting for them as long as it takes.
std::map<HttpClient::Ticket, HttpAnswer> AnswersTo(HttpClient& client, std::vector<HttpClient::Ticket> tickets) {
  std::map<HttpClient::Ticket, HttpAnswer> got;
  const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
  // Stops at the count of distinct tickets or at the deadline, so a missing answer shows up as a
  // wrong size in the caller's ASSERT_EQ and not as a hang.
  while (got.size() < tickets.size() && std::chrono::steady_clock::now() < giveUp) {
    for (auto& [ticket, answer] : client.TakeAnswers()) got.emplace(ticket, std::move(answer));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return got;
}

TEST(NativeHttpClient, AnswersComeBackWithTheirStatusBodyAndRetryAfter) {
  LoopbackServer server;
  NativeHttpClient client(server.Address());
  // The last field is the bound on the answer's length in bytes, here far above what these routes
  // send.
  const auto get = client.Send({HttpRequest::Method::Get, "/v1/hello", "", 1000});
  const auto post = client.Send({HttpRequest::Method::Post, "/v1/runs", R"({"replay":"x"})", 1000});
  // No route matches, so httplib answers 404, which is still an answer with a status and not an
  // error.
  const auto missing = client.Send({HttpRequest::Method::Get, "/v1/nothing", "", 1000});
  auto answers = AnswersTo(client, {get, post, missing});
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[get].status, 200);
  EXPECT_EQ(answers[get].body, "hello");
  EXPECT_EQ(answers[get].retryAfterSeconds, 30);
  EXPECT_EQ(answers[post].status, 201);
  EXPECT_EQ(answers[post].body, R"(application/json {"replay":"x"})");
  EXPECT_EQ(answers[missing].status, 404);
}

TEST(NativeHttpClient, WhatGoesWrongIsAnAnswerWithoutStatus) {
  LoopbackServer server;
  NativeHttpClient client(server.Address(), {5, 1, 5});
  const auto longSaid = client.Send({HttpRequest::Method::Get, "/v1/long", "", 50000});
  const auto longUnsaid = client.Send({HttpRequest::Method::Get, "/v1/long-unsaid", "", 50000});
  // The handler replies only once the server is being destroyed, after the checks, so the client
  // has to give up by itself for this answer to arrive.
  const auto silent = client.Send({HttpRequest::Method::Get, "/v1/silent", "", 1000});
  auto answers = AnswersTo(client, {longSaid, longUnsaid, silent});
  ASSERT_EQ(answers.size(), 3u);
  for (auto& [ticket, answer] : answers) {
    EXPECT_FALSE(answer.answered()) << ticket << ": " << answer.status;
    EXPECT_FALSE(answer.error.empty()) << ticket;
    EXPECT_TRUE(answer.body.empty()) << ticket;
  }
  // The reason is the same whether the length was announced up front or the bound was passed while
  // reading.
  EXPECT_EQ(answers[longSaid].error, "the answer is longer than 50000 bytes");
  EXPECT_EQ(answers[longUnsaid].error, "the answer is longer than 50000 bytes");

  NativeHttpClient nobody({"http://127.0.0.1:" + std::to_string(PortNobodyListensOn()), ""});
  const auto gone = nobody.Send({HttpRequest::Method::Get, "/v1/hello", "", 1000});
  auto none = AnswersTo(nobody, {gone});
  ASSERT_EQ(none.size(), 1u);
  EXPECT_FALSE(none[gone].answered());
  EXPECT_FALSE(none[gone].error.empty());
}

}  // namespace
}  // namespace snipnet
