/*
 * Forks a child that opens the store, begins an exclusive transaction and reports through one
 * pipe, while the parent waits for that byte. Closing the other pipe ends the child's read and
 * with it the lock.
 */
#pragma once
// Another program holding the store's write lock (EXCLUSIVE) from a child
// process until the object goes.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "backends/store/sqlite/database.h"

namespace snipnet::testing {

class LockHolder {
 public:
  explicit LockHolder(const std::string& path) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      close(release[1]);
      int status = 0;
      try {
        Database database(path);
        database.Execute("BEGIN EXCLUSIVE");
        database.Execute("UPDATE prefs SET value = value WHERE key = 'Money'");
        char go = 'x';
        if (write(ready[1], &go, 1) != 1) status = 2;
        while (read(release[0], &go, 1) < 0 && errno == EINTR) {
        }
      } catch (...) {
        status = 3;
      }
      // Leaves without running the exit handlers copied from the test process.
      _exit(status);
    }
    // With the parent's write end closed, a child that fails gives end of file here instead of
    // blocking the read forever.
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char got = 0;
    held_ = read(ready[0], &got, 1) == 1;
    close(ready[0]);
  }
  ~LockHolder() { Release(); }
  bool held() const { return held_; }
  void Release() {
    if (child_ <= 0) return;
    close(release_);
    waitpid(child_, nullptr, 0);
    child_ = -1;
  }

 private:
  pid_t child_ = -1;
  int release_ = -1;
  bool held_ = false;
};

}  // namespace snipnet::testing
