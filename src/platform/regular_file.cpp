#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace snipnet {
namespace {

class OpenFile {
 public:
  // Non-blocking, so that opening a FIFO with no writer returns at once.
  explicit OpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Empty for a regular file, else what it is instead.
std::string NotRegular(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return "";
  return S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
}

std::string LimitText(size_t limit) {
  return limit % (1u << 20) == 0 ? std::to_string(limit >> 20) + " MB" : std::to_string(limit) + " bytes";
}

}  // namespace

std::string RegularOrAbsent(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "";  // nothing there yet, or the write will say why not
  return NotRegular(info);
}

RegularFileText ReadRegularFile(const std::string& path, size_t limit) {
  RegularFileText out;
  if (path.find('\0') != std::string::npos) {
    out.error = "cannot be read: the name holds a NUL byte";
    return out;
  }
  const OpenFile file(path);
  if (file.fd() < 0) {
    out.error = std::string("cannot be read: ") + std::strerror(errno);
    return out;
  }
  struct stat info {};
  if (::fstat(file.fd(), &info) != 0) {
    out.error = std::string("cannot be read: ") + std::strerror(errno);
    return out;
  }
  out.error = NotRegular(info);
  if (!out.error.empty()) return out;
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > limit) {
    out.error = "larger than " + LimitText(limit);
    return out;
  }
  // Read to the end, but never past the limit: the file may grow while it is read.
  std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t filled = 0;
  for (;;) {
    if (filled == text.size()) {
      if (text.size() > limit) break;
      text.resize(std::min(limit + 1, text.size() * 2 + 4096));
    }
    const ssize_t got = ::read(file.fd(), text.data() + filled, text.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      out.error = std::string("cannot be read: ") + std::strerror(errno);
      return out;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  if (filled > limit) {
    out.error = "larger than " + LimitText(limit);
    return out;
  }
  text.resize(filled);
  out.text = std::move(text);
  return out;
}

}  // namespace snipnet
