#pragma once
// A file system of its own for a test: a small tmpfs mounted on a fresh
// folder, which the test can fill to the last byte, free again, or make
// read-only. Mounting needs root (or CAP_SYS_ADMIN); where the machine
// refuses, `whyNot()` says why and the test skips with that reason.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace snipnet::testing {

class SmallDisk {
 public:
  explicit SmallDisk(const std::string& name, size_t bytes = 2u << 20) {
    path_ = std::filesystem::path(SNIPNET_TEST_TMP) / ("disk-" + name + "-" + std::to_string(getpid()));
    std::error_code ignored;
    std::filesystem::create_directories(path_, ignored);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      whyNot_ = "cannot mount a small tmpfs here (" + std::string(std::strerror(errno)) + ")";
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& whyNot() const { return whyNot_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  // Writes a filler file until not one more byte fits, then gives back
  // `leaveFree` bytes of it.
  void Fill(size_t leaveFree = 0) {
    const std::string filler = File(".filler");
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return;
    std::vector<char> block(4096, 'x');
    for (size_t size = block.size(); size > 0;) {
      const ssize_t wrote = write(fd, block.data(), size);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) size /= 2;  // the last pages: ever smaller pieces
    }
    const off_t filled = lseek(fd, 0, SEEK_END);
    if (leaveFree > 0 && filled > 0) {
      if (ftruncate(fd, filled > off_t(leaveFree) ? filled - off_t(leaveFree) : 0) != 0) leaveFree = 0;
    }
    close(fd);
  }
  void Free() { std::filesystem::remove(File(".filler")); }

  // Remounts without (or again with) write access.
  bool SetReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    return mount("tmpfs", path_.c_str(), "tmpfs", flags, nullptr) == 0;
  }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string whyNot_;
};

}  // namespace snipnet::testing
