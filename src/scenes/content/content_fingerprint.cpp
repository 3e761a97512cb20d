#include "scenes/content/content_fingerprint.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace snipnet {
namespace {
constexpr uint64_t kOffset = 1469598103934665603ull;
constexpr uint64_t kPrime = 1099511628211ull;

void Mix(uint64_t& h, const std::string& bytes) {
  for (const unsigned char c : bytes) {
    h ^= c;
    h *= kPrime;
  }
  // The length closes each part, so that no two splits of the bytes agree.
  for (int i = 0; i < 8; ++i) {
    h ^= (uint64_t(bytes.size()) >> (8 * i)) & 0xFF;
    h *= kPrime;
  }
}

// The JSON files of a folder by name, in name order. Plain POSIX calls: the
// page's build carries no file system library for this.
std::vector<std::string> JsonFiles(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) names.push_back(prefix + name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadAll(const std::string& path) {
  std::string bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}
}  // namespace

uint64_t ContentFingerprint(const std::string& contentDir) {
  std::vector<std::string> names = JsonFiles(contentDir, "");
  const std::vector<std::string> ui = JsonFiles(contentDir + "/ui", "ui/");
  names.insert(names.end(), ui.begin(), ui.end());
  uint64_t h = kOffset;
  for (const std::string& name : names) {
    Mix(h, name);
    Mix(h, ReadAll(contentDir + "/" + name));
  }
  return h;
}

}  // namespace snipnet
