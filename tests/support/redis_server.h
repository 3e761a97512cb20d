#pragma once
// A redis-server of the test's own: /usr/bin/redis-server on a free loopback
// port, its files in a folder of the test's, writing each command to its
// append-only file and syncing it before it answers (as the board needs).
// It can be stopped and started again on the same port and folder, and is
// killed when the object goes. Without redis-server, Start fails the test.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace snipnet::testing {

class RedisServer {
 public:
  // `extraArguments` follow the fixture's own, so they may override them
  // ("--appendfsync", "everysec").
  explicit RedisServer(std::filesystem::path folder, std::vector<std::string> extraArguments = {});
  ~RedisServer();
  RedisServer(const RedisServer&) = delete;
  RedisServer& operator=(const RedisServer&) = delete;

  // Starts it and waits until it answers PING (the first start picks the
  // port). Throws std::runtime_error, with the end of its log, if it does not.
  void Start();
  // SIGTERM, and waits for it to end (SIGKILL if it does not, in time).
  void Stop();
  // SIGKILL, and waits: what it had not written is gone.
  void Kill();

  int port() const { return port_; }
  bool running() const { return pid_ > 0; }
  // Sends one command and answers the reply as text (an error's too);
  // for tests that look at or change what the store keeps.
  std::string Command(const std::vector<std::string>& arguments) const;

 private:
  // True once it answers; false if it ended first.
  bool StartOnPort();
  void WaitForEnd();
  std::string LogTail() const;

  std::filesystem::path folder_;
  std::vector<std::string> extraArguments_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace snipnet::testing
