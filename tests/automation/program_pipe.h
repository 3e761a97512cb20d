#pragma once
// Runs the snipnet program with pipes on its standard input and output, so a
// test can speak the automation protocol to the real process.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace snipnet::testing {

class ProgramPipe {
 public:
  // `extraEnvironment` entries ("NAME=value") are added to, or replace, this process's environment.
  explicit ProgramPipe(std::vector<std::string> args, std::vector<std::string> extraEnvironment = {}) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    args.insert(args.begin(), SNIPNET_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText = extraEnvironment;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      bool replaced = false;
      for (const auto& extra : extraEnvironment) replaced = replaced || extra.rfind(name + "=", 0) == 0;
      if (!replaced) envText.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int rc = posix_spawn(&pid_, SNIPNET_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (rc != 0) throw std::runtime_error("could not start " + std::string(SNIPNET_BINARY));
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~ProgramPipe() {
    if (to_) fclose(to_);
    if (from_) fclose(from_);
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  ProgramPipe(const ProgramPipe&) = delete;
  ProgramPipe& operator=(const ProgramPipe&) = delete;

  void Send(const std::string& line) {
    std::fputs((line + "\n").c_str(), to_);
    std::fflush(to_);
  }
  // The next answer line, or an empty string at end of output.
  std::string ReadLine() {
    std::string line;
    int c;
    while ((c = std::fgetc(from_)) != EOF && c != '\n') line.push_back(char(c));
    return line;
  }
  nlohmann::json Ask(const std::string& line) {
    Send(line);
    const std::string answer = ReadLine();
    if (answer.empty()) return nullptr;
    return nlohmann::json::parse(answer);
  }
  // Closes standard input and waits for the exit status.
  int Finish() {
    if (to_) {
      fclose(to_);
      to_ = nullptr;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  bool waited_ = false;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

// The program's whole run with its arguments as given (no shell in between), standard input
// empty and standard output and error captured. Answers the exit status, or -1 if it did not exit.
struct ProgramRun {
  int status = -1;
  std::string out, err;
};

inline ProgramRun RunProgram(std::vector<std::string> args, const std::string& scratchPrefix) {
  const std::string outPath = scratchPrefix + ".stdout", errPath = scratchPrefix + ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  args.insert(args.begin(), SNIPNET_BINARY);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, SNIPNET_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("could not start " + std::string(SNIPNET_BINARY));
  int status = 0;
  waitpid(pid, &status, 0);
  const auto readAll = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(outPath), readAll(errPath)};
}

}  // namespace snipnet::testing
