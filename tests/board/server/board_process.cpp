/*
 * Runs the board as a child process and learns its port from the first line it prints. Start
 * forks, sends the child's standard output into a pipe and blocks until that line is complete;
 * Stop and Kill reap the child and reset `pid_`, which lets Start run again. The port can change
 * with each start, so clients must be made anew afterwards.
 */
#include "board_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace snipnet::testing {
namespace {
// Only a guard against a board that never starts; a start takes well under a second.
constexpr int kStartLimitMs = 120000;
}  // namespace

BoardProcess::BoardProcess(std::string store, std::vector<std::string> options, std::string logFile)
    : store_(std::move(store)), options_(std::move(options)), logFile_(std::move(logFile)) {}

BoardProcess::~BoardProcess() {
  if (pid_ > 0) Kill();
}

void BoardProcess::Start() {
  if (pid_ > 0) throw std::logic_error("the board is already running");
  std::vector<std::string> args = {SNIPNET_BOARD_BINARY, "--store", store_, "--listen", "127.0.0.1:0",
                                   "--content", SNIPNET_CONTENT_DIR};
  args.insert(args.end(), options_.begin(), options_.end());
  std::vector<char*> argv;
  // These point into the strings of `args`, which must not change before execv.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe for the board");
  // Appending keeps the log of earlier starts when a board is started again.
  const int log = open(logFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    if (log >= 0) dup2(log, STDERR_FILENO);
    close(out[0]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // With the parent's writing end closed, a board that dies early gives end of file at once
  // instead of a wait for the whole limit.
  close(out[1]);
  if (log >= 0) close(log);
  output_ = out[0];
  std::string line;
  for (;;) {
    pollfd p{output_, POLLIN, 0};
    if (poll(&p, 1, kStartLimitMs) <= 0) throw std::runtime_error("the board did not start; see " + logFile_);
    char c;
    if (read(output_, &c, 1) != 1) throw std::runtime_error("the board ended as it started; see " + logFile_);
    if (c == '\n') break;
    line.push_back(c);
  }
  const size_t colon = line.rfind(':', line.find(" (store"));
  port_ = std::stoi(line.substr(colon + 1));
}

int BoardProcess::Stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  close(output_);
  output_ = -1;
  // A death by signal is told as a shell does it, so SIGTERM, 15, gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void BoardProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  close(output_);
  output_ = -1;
}

httplib::Client BoardProcess::Client() const {
  httplib::Client client("127.0.0.1", port_);
  client.set_connection_timeout(10);
  // A run waits while a referee plays it; a sanitized build plays slowly.
  client.set_read_timeout(120);
  return client;
}

}  // namespace snipnet::testing
