#pragma once
// A virtual X display of the test's own, with a window manager, for tests that
// resize windows or make them full screen: those need a window manager, and
// one on the shared test display would move every other test's windows.
// Also runs the X tools (xdotool) that act on it, from an argument vector.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace snipnet::testing {

// Starts `argv` with `env` added to this process's environment and `stdoutFd`
// (when not -1) as its standard output; returns its process id, or -1.
inline pid_t Spawn(std::vector<std::string> argv, const std::vector<std::string>& env, int stdoutFd = -1,
                   int closeFd = -1) {
  std::vector<std::string> envText = env;
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  std::vector<char*> args, envp;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  if (closeFd >= 0) posix_spawn_file_actions_addclose(&actions, closeFd);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// True when `tool` is a program on the PATH.
inline bool Installed(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

class OwnDisplay {
 public:
  // Throws std::runtime_error when the display or its window manager cannot be started.
  OwnDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    // Xvfb picks a free display number and writes it to the descriptor.
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-screen", "0",
                   std::to_string(width) + "x" + std::to_string(height) + "x24"},
                  {}, -1, fds[0]);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(fds[0]);
    if (xvfb_ < 0 || number.empty()) throw std::runtime_error("Xvfb did not start");
    display_ = ":" + number;
    wm_ = Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + display_});
    if (wm_ < 0) throw std::runtime_error("openbox did not start");
    // The window manager announces itself on the root window: within a
    // minute even on a starved machine.
    for (int i = 0; i < 1200; ++i) {
      if (Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}) == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("openbox did not take the display");
  }
  ~OwnDisplay() {
    for (pid_t pid : {wm_, xvfb_})
      if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
      }
  }
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

  const std::string& name() const { return display_; }
  // Runs an X tool on this display; its exit status (-1 when it did not run), output discarded.
  int Run(const std::vector<std::string>& argv) const {
    const pid_t pid = Spawn(argv, {"DISPLAY=" + display_}, DevNull());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

 private:
  static int DevNull() {
    static const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    return fd;
  }
  pid_t xvfb_ = -1, wm_ = -1;
  std::string display_;
};

}  // namespace snipnet::testing
