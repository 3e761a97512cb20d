/*
 * Sends HTTP requests one at a time on a worker thread and hands the answers back by ticket. Send
 * queues a request, Run takes it out and performs it through Ask, and TakeAnswers empties the
 * finished ones to the caller. One mutex guards both queues, the ticket counter and the stop
 * flags. The destructor asks Run to stop, cuts off the client until Run reports finished, then
 * joins the thread.
 */
#include "backends/http/native_http_client.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace snipnet {
namespace {
constexpr auto kStopPoll = std::chrono::milliseconds(20);
}  // namespace

struct NativeHttpClient::Worker {
  Worker(BoardAddress a, HttpTimeouts t) : address(std::move(a)), client(address.origin) {
    client.set_connection_timeout(t.connectSeconds);
    client.set_read_timeout(t.readSeconds);
    client.set_write_timeout(t.writeSeconds);
    client.set_keep_alive(false);
    client.set_follow_location(false);
  }

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !requests.empty(); });
      // Stopping wins over waiting requests: those still queued are dropped without an answer.
      if (stopping) break;
      std::pair<Ticket, HttpRequest> job = std::move(requests.front());
      requests.pop_front();
      // Released during the exchange, so Send and TakeAnswers never wait for the network.
      lock.unlock();
      HttpAnswer answer = Ask(job.second);
      lock.lock();
      answers.emplace_back(job.first, std::move(answer));
    }
    finished = true;
    done.notify_all();
  }

  HttpAnswer Ask(const HttpRequest& request) {
    HttpAnswer answer;
    try {
      httplib::Request req;
      req.method = request.method == HttpRequest::Method::Post ? "POST" : "GET";
      req.path = address.basePath + request.path;
      if (request.method == HttpRequest::Method::Post) {
        req.body = request.body;
        req.set_header("Content-Type", "application/json");
      }
      std::string body;
      bool tooLong = false;
      const size_t most = request.maxAnswerBytes;
      // A declared length beyond the bound is not read at all, and a body
      // that grows past it is cut off where it does.
      req.response_handler = [&](const httplib::Response& r) {
        // Without a declared length the body is read, and the receiver below enforces the bound.
        if (!r.has_header("Content-Length")) return true;
        const std::string declared = r.get_header_value("Content-Length");
        tooLong = std::strtoull(declared.c_str(), nullptr, 10) > most;
        return !tooLong;
      };
      req.content_receiver = [&](const char* data, size_t n, uint64_t, uint64_t) {
        // The bound itself is allowed: with a limit of 100 and 90 bytes held, a chunk of 10 fits
        // and one of 11 ends the transfer.
        if (body.size() + n > most) {
          tooLong = true;
          return false;
        }
        body.append(data, n);
        return true;
      };
      const httplib::Result result = client.send(req);
      // Tested before the result, because a handler that returns false also makes send fail, and
      // that general error would hide the real reason.
      if (tooLong) {
        answer.error = "the answer is longer than " + std::to_string(most) + " bytes";
      } else if (!result) {
        answer.error = httplib::to_string(result.error());
      } else {
        answer.status = result->status;
        answer.body = std::move(body);
        if (result->has_header("Retry-After"))
          answer.retryAfterSeconds = RetryAfterSeconds(result->get_header_value("Retry-After"));
      }
    } catch (const std::exception& e) {
      // Clears whatever was filled in before the throw, so a failed answer carries only its error.
      answer = {};
      answer.error = e.what();
    }
    return answer;
  }

  BoardAddress address;
  httplib::Client client;  // the worker's; only stop() is called from elsewhere
  std::mutex mutex;
  std::condition_variable wake, done;
  std::deque<std::pair<Ticket, HttpRequest>> requests;
  std::vector<std::pair<Ticket, HttpAnswer>> answers;
  Ticket next = 1;
  bool stopping = false;
  bool finished = false;
  std::thread thread;
};

NativeHttpClient::NativeHttpClient(BoardAddress address, HttpTimeouts timeouts)
    : worker_(std::make_unique<Worker>(std::move(address), timeouts)) {
  // Started once the Worker is fully built, since Run uses its members at once. The thread holds a
  // plain pointer, so the Worker must outlive it.
  worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
}

NativeHttpClient::~NativeHttpClient() {
  Worker& w = *worker_;
  std::unique_lock lock(w.mutex);
  w.stopping = true;
  w.wake.notify_all();
  // The request under way is cut off, however far it got.
  while (!w.finished) {
    // Repeated every kStopPoll, since a stop that comes before the worker has connected may find
    // nothing to cut off. The wait releases the mutex, which Run needs to set finished.
    w.client.stop();
    w.done.wait_for(lock, kStopPoll);
  }
  lock.unlock();
  w.thread.join();
}

HttpClient::Ticket NativeHttpClient::Send(HttpRequest request) {
  Worker& w = *worker_;
  std::lock_guard lock(w.mutex);
  const Ticket ticket = w.next++;
  // The request under way has left the queue and does not count. A refused request still gets a
  // ticket and an answer, so callers handle it like any other failure.
  if (w.requests.size() >= kMostWaiting) {
    HttpAnswer refused;
    refused.error = "too many requests are waiting";
    w.answers.emplace_back(ticket, std::move(refused));
    return ticket;
  }
  w.requests.emplace_back(ticket, std::move(request));
  w.wake.notify_one();
  return ticket;
}

std::vector<std::pair<HttpClient::Ticket, HttpAnswer>> NativeHttpClient::TakeAnswers() {
  Worker& w = *worker_;
  std::lock_guard lock(w.mutex);
  return std::exchange(w.answers, {});
}

}  // namespace snipnet
