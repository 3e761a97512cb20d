#pragma once
// The board's HTTP doors: runs sent in, boards and replays read out. Every
// answer is JSON (a replay's bytes aside), `{"ok": false, "error": "..."}`
// when refused, with the status that says why.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "board/board_store.h"
#include "board/server/door_bounds.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace snipnet::board {

class RefereePool;

// Unix seconds now.
int64_t SystemNow();

class BoardServer {
 public:
  BoardServer(BoardStore& store, RefereePool& referees, DoorBounds bounds);
  ~BoardServer();
  BoardServer(const BoardServer&) = delete;
  BoardServer& operator=(const BoardServer&) = delete;

  // Binds `host`:`port` (0: any free port) and answers the bound port;
  // throws if it cannot.
  int Bind(const std::string& host, int port);
  // Answers requests until Stop(); false if serving failed.
  bool Serve();
  // From any thread, before or while Serve() runs; Serve() returns once the
  // requests under way are answered.
  void Stop();

 private:
  void Route();
  void AllowOrigins();
  void TakeRun(const httplib::Request& request, httplib::Response& answer);
  void ReadBoard(const std::string& board, const httplib::Request& request, httplib::Response& answer);
  void ReadRun(const std::string& id, httplib::Response& answer);
  // True (with the answer made) if `who` has sent too many runs this minute.
  bool Flooding(const std::string& who, int perMinute, httplib::Response& answer);

  BoardStore& store_;
  RefereePool& referees_;
  const DoorBounds bounds_;
  std::unique_ptr<httplib::Server> http_;
  std::atomic<bool> served_{false};  // Serve() has returned
};

}  // namespace snipnet::board
