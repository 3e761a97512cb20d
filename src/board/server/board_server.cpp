/*
 * Sets up the HTTP server and answers requests from the board store. The constructor applies the
 * bounds, then the origin rules, then the routes; after that Bind must come before Serve, which
 * blocks until Stop. A board read goes from its route through the parameter checks to the store
 * and out as JSON. Exceptions from the store leave the handler and are logged and answered in one
 * place. Handlers run on several threads at once and share the store and the bounds.
 */
#include "board/server/board_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <nlohmann/json.hpp>

#include "board/rules/run_board.h"
#include "board/rules/submission.h"
#include "board/server/door_answers.h"
#include "board/server/referee_pool.h"

namespace snipnet::board {
namespace {
// Each run the referees hold waits on a connection of its own; readers are answered beside them.
constexpr unsigned kReaderThreads = 16;

nlohmann::json EntryJson(const BoardEntry& e) {
  return {{"rank", e.rank}, {"name", e.name}, {"score", e.score}, {"run", e.run}, {"player", e.player}};
}

// A whole-number query parameter within [low, high], or `fallback` when absent.
std::optional<int> Parameter(const httplib::Request& request, const char* name, int low, int high, int fallback) {
  // Absent gives the fallback, while present but malformed or out of range gives nothing, so the
  // caller can refuse it. Six digits at most keep stoi within int, and a sign is refused since it
  // is no digit.
  if (!request.has_param(name)) return fallback;
  const std::string text = request.get_param_value(name);
  if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
  const int value = std::stoi(text);
  if (value < low || value > high) return std::nullopt;
  return value;
}
}  // namespace

int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

BoardServer::BoardServer(BoardStore& store, RefereePool& referees, DoorBounds bounds)
    : store_(store), referees_(referees), bounds_(std::move(bounds)),
      http_(std::make_unique<httplib::Server>()) {
  unsigned threads = bounds_.connectionThreads;
  // With a referee capacity of 4 this makes 20 threads, so 16 are left when four runs are waiting.
  if (threads == 0) threads = unsigned(referees_.capacity()) + kReaderThreads;
  // Called when listening begins, after this constructor has returned, so `threads` is captured by
  // value. The server owns the pool it is given.
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_->set_payload_max_length(kMaxSubmissionBytes);
  // Answers are small: without this each waits out the client's delayed acknowledgement (about 40 ms).
  http_->set_tcp_nodelay(true);
  http_->set_read_timeout(bounds_.readTimeout);
  http_->set_write_timeout(bounds_.writeTimeout);
  http_->set_keep_alive_timeout(bounds_.keepAlive.count());
  AllowOrigins();
  Route();
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the whole
// type to delete it.
BoardServer::~BoardServer() = default;

int BoardServer::Bind(const std::string& host, int port) {
  // bind_to_any_port answers a port or -1, bind_to_port only true or false; both are brought to a
  // port or -1 here.
  const int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
  if (bound <= 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  return bound;
}

bool BoardServer::Serve() {
  const bool served = http_->listen_after_bind();
  // Set even when listening failed, since a Stop() waiting for the server to run would otherwise
  // never end.
  served_ = true;
  return served;
}

void BoardServer::Stop() {
  // The server forgets a stop that comes before it has begun to listen (a
  // signal just after start-up), so wait until it has, or has already ended.
  while (!http_->is_running() && !served_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  http_->stop();
}

void BoardServer::AllowOrigins() {
  // Only the pages the operator names may read answers from another origin;
  // the board's own page needs no leave.
  http_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& answer) {
    const std::string origin = request.get_header_value("Origin");
    const auto& allowed = bounds_.origins;
    // The answer names one origin, so Vary keeps a shared cache from giving it to another origin's
    // page. It is set before routing, so refusals carry it too.
    if (!origin.empty() && std::find(allowed.begin(), allowed.end(), origin) != allowed.end()) {
      answer.set_header("Access-Control-Allow-Origin", origin);
      answer.set_header("Vary", "Origin");
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  http_->Options(R"(/v1/.*)", [](const httplib::Request&, httplib::Response& answer) {
    answer.status = 204;
    // The pre-routing handler has already run, so this header being present means the origin is
    // allowed; other origins get a bare 204. A browser may reuse the permission for 600 seconds.
    if (answer.has_header("Access-Control-Allow-Origin")) {
      answer.set_header("Access-Control-Allow-Methods", "GET, POST");
      answer.set_header("Access-Control-Allow-Headers", "Content-Type");
      answer.set_header("Access-Control-Max-Age", "600");
    }
  });
}

void BoardServer::Route() {
  http_->Post("/v1/runs", [this](const httplib::Request& q, httplib::Response& a) { TakeRun(q, a); });
  http_->Get("/v1/boards/all", [this](const httplib::Request& q, httplib::Response& a) {
    ReadBoard(kAllTimeBoard, q, a);
  });
  http_->Get(R"(/v1/boards/daily/([0-9]{4}-[0-9]{2}-[0-9]{2}))",
             [this](const httplib::Request& q, httplib::Response& a) {
               const std::string board = "daily/" + q.matches[1].str();
               // The pattern checks only the shape: 2023-02-30 matches it but is no real date, and
               // is refused here.
               if (!IsBoardName(board)) return Refuse(a, 404, "no such day");
               ReadBoard(board, q, a);
             });
  http_->Get(R"(/v1/runs/([0-9a-f]{32}))",
             [this](const httplib::Request& q, httplib::Response& a) { ReadRun(q.matches[1].str(), a); });
  http_->Get("/v1/health", [](const httplib::Request&, httplib::Response& a) { AnswerJson(a, 200, R"({"ok":true})"); });
  // Whatever the library answers by itself (no such door, a body too large)
  // is answered in the doors' own form.
  http_->set_error_handler([](const httplib::Request&, httplib::Response& a) {
    // This handler also runs for refusals the doors made themselves; their bodies must stay as
    // they are.
    if (!a.body.empty()) return;
    const char* reason = a.status == 404   ? "no such door"
                         : a.status == 413 ? "the run is too large"
                         : a.status == 400 ? "the request is not one the board reads"
                                           : "the board could not answer";
    Refuse(a, a.status, reason);
  });
  // Every run sent and every failure, one line each (never a body: it holds the player's key).
  http_->set_logger([](const httplib::Request& q, const httplib::Response& a) {
    if (q.method != "POST" && a.status < 500) return;
    std::fprintf(stderr, "snipnet-board: %s %s %s %d\n", q.remote_addr.c_str(), q.method.c_str(), q.path.c_str(),
                 a.status);
  });
  http_->set_exception_handler([](const httplib::Request& q, httplib::Response& a, std::exception_ptr failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const StoreUnavailable& e) {
      std::fprintf(stderr, "snipnet-board: %s %s: %s\n", q.method.c_str(), q.path.c_str(), e.what());
      StoreDown(a);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "snipnet-board: %s %s failed: %s\n", q.method.c_str(), q.path.c_str(), e.what());
      Refuse(a, 500, "the board failed on this request");
    }
  });
}

bool BoardServer::Flooding(const std::string& who, int perMinute, httplib::Response& answer) {
  // One reading of the clock serves both the count and the wait. At 125 seconds the minute is 2
  // and the wait 60 - 5 = 55 seconds. With perMinute 5, a count of 5 passes and 6 is refused.
  const int64_t now = SystemNow();
  if (store_.CountInMinute(who, now / 60) <= perMinute) return false;
  Refuse(answer, 429, "too many runs this minute; try again soon", int(60 - now % 60));
  return true;
}

void BoardServer::ReadBoard(const std::string& board, const httplib::Request& request, httplib::Response& answer) {
  const std::optional<int> top = Parameter(request, "top", 0, bounds_.maxTop, 10);
  if (!top) return Refuse(answer, 400, "top must be a whole number from 0 to " + std::to_string(bounds_.maxTop));
  std::vector<BoardEntry> lines = store_.Top(board, *top);
  if (request.has_param("around")) {
    const std::string player = request.get_param_value("around");
    if (!IsPublicId(player)) return Refuse(answer, 400, "around must be a player id");
    // Skips lines that the top part already holds, counting ranks from 1 and in rising order.
    // After ten top lines, rank 10 is skipped and rank 11 added; the size is then 11, so rank 12
    // passes as well.
    for (BoardEntry& e : store_.Around(board, player, bounds_.aroundRadius))
      if (e.rank > int64_t(lines.size())) lines.push_back(std::move(e));
  }
  nlohmann::json entries = nlohmann::json::array();
  for (const BoardEntry& e : lines) entries.push_back(EntryJson(e));
  // A cache may keep the answer but must ask again before using it, as the board can change at any
  // time.
  answer.set_header("Cache-Control", "no-cache");
  AnswerJson(answer, 200, nlohmann::json{{"ok", true}, {"board", board}, {"entries", entries}}.dump());
}

void BoardServer::ReadRun(const std::string& id, httplib::Response& answer) {
  const std::optional<std::string> replay = store_.ReplayOf(id);
  if (!replay) return Refuse(answer, 404, "no such run");
  // A run's bytes never change once stored.
  answer.set_header("Cache-Control", "public, max-age=31536000, immutable");
  // The route lets through only 32 hex digits, so the id cannot break the quoted file name.
  answer.set_header("Content-Disposition", "attachment; filename=\"" + id + ".snr\"");
  answer.set_content(*replay, "application/octet-stream");
}

}  // namespace snipnet::board
