/*
 * Picks the folder the game's content is read from. A folder named in the options is returned as
 * it is, without a look inside; otherwise the candidates are tried in order and the first that
 * holds the marker file wins.
 */
#include "content_folder.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "backends/desktop/install_location.h"

namespace snipnet {
namespace {
// Every content folder has this file; a folder without it is not one.
constexpr const char* kMarkerFile = "game.json";

bool HoldsContent(const std::string& folder) {
  // With an error code passed in, a folder that cannot be read counts as one without content
  // instead of throwing.
  std::error_code error;
  return !folder.empty() && std::filesystem::is_regular_file(
                                std::filesystem::path(folder) / kMarkerFile, error);
}
}  // namespace

std::string ContentFolder(const Options& options) {
  if (!options.contentDir.empty()) return options.contentDir;
  std::vector<std::string> candidates;
  if (const std::string data = InstalledDataFolder(); !data.empty())
    candidates.push_back(data + "/content");
  candidates.push_back(SNIPNET_CONTENT_DIR);
  for (const std::string& c : candidates)
    if (HoldsContent(c)) return c;
  std::string looked;
  for (const std::string& c : candidates) looked += (looked.empty() ? "" : ", ") + c;
  throw std::runtime_error("The game's content folder was not found (looked in " + looked +
                           "); give one with --content DIR");
}

}  // namespace snipnet
