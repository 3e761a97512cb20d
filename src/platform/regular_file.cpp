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
  // Non-blocking, so that opening a FIFO with no writer (or, to write, with
  // no reader) returns at once.
  OpenFile(const std::string& path, int flags, mode_t mode = 0)
      : fd_(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }
  // Closes it now, for the failure a close can report (a write the file
  // system could not finish); false with errno set then.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Empty for a regular file, else what it is instead.
std::string NotRegular(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return "";
  return S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
}

// Why opening `path` to write found nothing to write, in the words of the checks.
std::string RefusedOpen(int error) {
  switch (error) {
    case ELOOP: return "is a link, not a file";  // O_NOFOLLOW met one
    case EISDIR: return "is a folder, not a file";
    case ENXIO: return "is not a regular file";  // a FIFO no one reads, a socket
    default: return std::string("cannot be written: ") + std::strerror(error);
  }
}

std::string CannotWrite() { return std::string("cannot be written: ") + std::strerror(errno); }

std::string LimitText(size_t limit) {
  return limit % (1u << 20) == 0 ? std::to_string(limit >> 20) + " MB" : std::to_string(limit) + " bytes";
}

}  // namespace

std::string RegularOrAbsent(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "";  // nothing there yet, or the write will say why not
  return NotRegular(info);
}

std::string WritableRegularOrAbsent(const std::string& path) {
  if (std::string kind = RegularOrAbsent(path); !kind.empty()) return kind;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return "is a link, not a file";
  return "";
}

std::string WriteRegularFile(const std::string& path, std::string_view bytes) {
  if (path.find('\0') != std::string::npos) return "cannot be written: the name holds a NUL byte";
  // Not through a link, and not yet truncated: what is there may be no file.
  OpenFile file(path, O_WRONLY | O_CREAT | O_NOFOLLOW, 0666);
  if (file.fd() < 0) return RefusedOpen(errno);
  struct stat info {};
  if (::fstat(file.fd(), &info) != 0) return CannotWrite();
  if (std::string kind = NotRegular(info); !kind.empty()) return kind;
  if (::ftruncate(file.fd(), 0) != 0) return CannotWrite();
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t put = ::write(file.fd(), bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return CannotWrite();
    }
    done += static_cast<size_t>(put);
  }
  if (!file.Close()) return CannotWrite();
  return "";
}

RegularFileText ReadRegularFile(const std::string& path, size_t limit) {
  RegularFileText out;
  if (path.find('\0') != std::string::npos) {
    out.error = "cannot be read: the name holds a NUL byte";
    return out;
  }
  const OpenFile file(path, O_RDONLY);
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
