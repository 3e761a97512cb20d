#pragma once
// A real snipnet-board process for the tests: started on a free loopback
// port, its log kept in the test's folder, stopped, killed and started again.
#include <httplib.h>

#include <string>
#include <sys/types.h>
#include <vector>

namespace snipnet::testing {

class BoardProcess {
 public:
  // `store` as --store takes it; `options` after it.
  BoardProcess(std::string store, std::vector<std::string> options, std::string logFile);
  ~BoardProcess();
  BoardProcess(const BoardProcess&) = delete;
  BoardProcess& operator=(const BoardProcess&) = delete;

  // Starts it and waits for the line that gives its port.
  void Start();
  // SIGTERM, then waits for it to end; its exit status.
  int Stop();
  // SIGKILL, then waits: nothing it had not answered is finished.
  void Kill();

  int port() const { return port_; }
  httplib::Client Client() const;

 private:
  std::string store_;
  std::vector<std::string> options_;
  std::string logFile_;
  pid_t pid_ = -1;
  int output_ = -1;  // its standard output, held open so that it never writes into a closed pipe
  int port_ = 0;
};

}  // namespace snipnet::testing
