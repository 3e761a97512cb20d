#include "backends/desktop/install_location.h"

#include <filesystem>
#include <system_error>

namespace snipnet {

std::string ProgramFolder() {
  std::error_code error;
  // Linux names the running program's file here, through any symbolic link.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return {};
  return self.parent_path().string();
}

std::string InstalledDataFolder() {
  const std::string bin = ProgramFolder();
  if (bin.empty()) return {};
  return (std::filesystem::path(bin) / ".." / "share" / "snipnet").lexically_normal().string();
}

}  // namespace snipnet
