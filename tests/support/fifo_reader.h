#pragma once
// The read end of a FIFO held open without waiting for a writer, so that
// opening the FIFO to write finds a reader and does not fail; and what has
// reached it.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace snipnet::testing {

class FifoReader {
 public:
  explicit FifoReader(const std::filesystem::path& fifo)
      : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~FifoReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;
  bool open() const { return fd_ >= 0; }
  // What has been written into the FIFO so far.
  std::string Take() const {
    std::string got;
    char block[4096];
    for (ssize_t n; (n = ::read(fd_, block, sizeof block)) > 0;) got.append(block, size_t(n));
    return got;
  }

 private:
  int fd_;
};

}  // namespace snipnet::testing
