#include "scenes/content/content_fingerprint.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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

std::vector<std::string> JsonFiles(const std::filesystem::path& dir, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
      names.push_back(prefix + entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

uint64_t ContentFingerprint(const std::string& contentDir) {
  const std::filesystem::path dir(contentDir);
  std::vector<std::string> names = JsonFiles(dir, "");
  const std::vector<std::string> ui = JsonFiles(dir / "ui", "ui/");
  names.insert(names.end(), ui.begin(), ui.end());
  uint64_t h = kOffset;
  for (const std::string& name : names) {
    std::ifstream in(dir / name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Mix(h, name);
    Mix(h, bytes);
  }
  return h;
}

}  // namespace snipnet
