/*
 * Runs one real redis-server as a child process and takes it through start, check and end. Start
 * settles the port and leaves the rest to StartOnPort, which forks, execs and pings until the
 * server answers or ends; Stop and Kill both signal the child and reap it. The shared state is
 * pid_, positive from a successful fork until the child is reaped, then -1 again. A port once
 * picked stays in port_, so a later Start comes back on the same port and folder.
 */
#include "support/redis_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "board/redis/redis_connection.h"

namespace snipnet::testing {
namespace {

constexpr const char* kRedisServer = "/usr/bin/redis-server";
// Polls 10 ms apart: up to a minute for a start or a stop on a starved machine.
constexpr int kTries = 6000;
constexpr auto kPollGap = std::chrono::milliseconds(10);
// A port found free may be taken before redis-server binds it.
constexpr int kPortTries = 5;

// A port nothing listens on now: the kernel's pick for a socket bound to 0.
int FreeLoopbackPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) throw std::runtime_error("cannot make a socket to find a free port");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // getsockname writes the port the kernel chose back into the same struct, which held 0 until
  // then.
  const bool found = bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                     getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  // Closed before the result is looked at, so neither outcome leaks the socket, and redis-server
  // can bind the port.
  close(socket);
  if (!found) throw std::runtime_error("cannot find a free loopback port");
  return ntohs(address.sin_port);
}

// Keeps the last 1500 bytes. A file that cannot be opened reads as empty, so an error message can
// be built before any log exists.
std::string Tail(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return text.size() > 1500 ? text.substr(text.size() - 1500) : text;
}

// Flattens a reply, nested arrays included: an array of "a" and nil becomes "a", a newline, then
// "(nil)".
std::string TextOf(const board::RedisValue& value) {
  if (value.IsNil()) return "(nil)";
  if (value.Size() == 0) return value.Text();
  std::string joined;
  for (size_t i = 0; i < value.Size(); ++i) joined += (i > 0 ? "\n" : "") + TextOf(value[i]);
  return joined;
}

}  // namespace

RedisServer::RedisServer(std::filesystem::path folder, std::vector<std::string> extraArguments)
    : folder_(std::move(folder)), extraArguments_(std::move(extraArguments)) {}

RedisServer::~RedisServer() {
  if (running()) Kill();
}

void RedisServer::Start() {
  if (running()) throw std::logic_error("this redis-server is running already");
  if (access(kRedisServer, X_OK) != 0) {
    throw std::runtime_error(std::string(kRedisServer) +
                             " is missing: the board's tests run a real Redis (the redis-server package, which "
                             "scripts/setup.sh installs)");
  }
  std::filesystem::create_directories(folder_);
  // A restart has only its old port to try, so a server that ends early is an error at once.
  if (port_ != 0) {
    if (!StartOnPort()) throw std::runtime_error("redis-server did not start again:\n" + LogTail());
    return;
  }
  for (int tries = 0; tries < kPortTries; ++tries) {
    port_ = FreeLoopbackPort();
    // False means the child ended before answering, for example because its port was taken
    // meanwhile; the next round picks another. A server that lives but stays silent throws instead
    // and is not retried.
    if (StartOnPort()) return;
  }
  throw std::runtime_error("redis-server did not start:\n" + LogTail());
}

bool RedisServer::StartOnPort() {
  // Staying in the foreground keeps the server our direct child, so pid_ is its own pid. The empty
  // --save turns snapshots off, leaving the append-only file to restore from.
  const std::pair<const char*, std::string> options[] = {
      {"--bind", "127.0.0.1"},     {"--port", std::to_string(port_)},
      {"--dir", folder_.string()}, {"--logfile", (folder_ / "redis.log").string()},
      {"--daemonize", "no"},       {"--appendonly", "yes"},
      {"--appendfsync", "always"}, {"--save", ""},
  };
  std::vector<std::string> arguments = {kRedisServer};
  for (const auto& [option, value] : options) {
    arguments.push_back(option);
    arguments.push_back(value);
  }
  arguments.insert(arguments.end(), extraArguments_.begin(), extraArguments_.end());
  // These pointers lead into the strings of `arguments`, which must not change from here on. Built
  // before the fork because the child may not allocate.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int output = open((folder_ / "redis.out").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (output < 0 || nothing < 0) throw std::runtime_error("cannot open redis-server's output in " + folder_.string());

  const pid_t child = fork();
  if (child == 0) {
    // Only what is safe between fork and exec: no allocation, no locks.
    dup2(nothing, STDIN_FILENO);
    // The copies dup2 makes do not inherit close-on-exec, so they survive execv.
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    // Nothing of the test's (a board's listening socket, a store's file) stays open in it.
    syscall(SYS_close_range, 3U, ~0U, 0U);
    // A blocked signal mask passes through fork and exec; emptied, it lets Stop's SIGTERM through.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(kRedisServer, argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and buffers copied from the test
    // process.
    _exit(127);
  }
  close(output);
  close(nothing);
  if (child < 0) throw std::runtime_error("cannot fork to start redis-server");
  pid_ = child;

  for (int tries = 0; tries < kTries; ++tries) {
    int status = 0;
    // This call also reaps the child, so pid_ must be cleared: the system may give that pid to
    // another process.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    try {
      board::RedisConnection ping("127.0.0.1", port_, std::chrono::seconds(1), std::chrono::seconds(1));
      // Loading its file first, it answers LOADING until ready; one with a
      // password answers NOAUTH once ready.
      const std::string answer = ping.Send({"PING"}).value().Text();
      if (answer == "PONG" || answer.starts_with("NOAUTH")) return true;
    } catch (const std::exception&) {
      // Not listening yet.
    }
    std::this_thread::sleep_for(kPollGap);
  }
  // Still alive but silent: ended before the throw so that it does not linger.
  Kill();
  throw std::runtime_error("redis-server did not answer PING on port " + std::to_string(port_) + ":\n" + LogTail());
}

void RedisServer::Stop() {
  if (!running()) return;
  kill(pid_, SIGTERM);
  WaitForEnd();
}

void RedisServer::Kill() {
  if (!running()) return;
  kill(pid_, SIGKILL);
  // May block, since SIGKILL cannot be caught or ignored.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void RedisServer::WaitForEnd() {
  for (int tries = 0; tries < kTries; ++tries) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(kPollGap);
  }
  // 6000 polls of 10 ms, about a minute, have passed without an end.
  Kill();
}

std::string RedisServer::Command(const std::vector<std::string>& arguments) const {
  board::RedisConnection connection("127.0.0.1", port_, std::chrono::seconds(5), std::chrono::seconds(5));
  // The views borrow from `arguments`, which outlives the call.
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  return TextOf(connection.Send(views).value());
}

// Output printed before the log file is in use lands in redis.out, so both are shown.
std::string RedisServer::LogTail() const { return Tail(folder_ / "redis.log") + Tail(folder_ / "redis.out"); }

}  // namespace snipnet::testing
