/*
 * Works out which folder a file for the user goes into, falling back step by step so that only an
 * unset or empty HOME is an error of its own. UserFolder reads the configuration text and hands it
 * to UserDirFromConfig, which does no file access, then creates the chosen folder. If that leaves
 * no directory, the home folder is the answer.
 */
#include "backends/desktop/user_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace snipnet {

std::optional<std::string> UserDirFromConfig(const std::string& configText, const std::string& key,
                                             const std::string& home) {
  std::istringstream lines(configText);
  std::optional<std::string> found;
  for (std::string line; std::getline(lines, line);) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    // The "=" is part of the match, so a longer key that merely begins with this one is passed
    // over.
    if (line.compare(start, key.size() + 1, key + "=") != 0) continue;
    std::string value = line.substr(start + key.size() + 1);
    // The format: a quoted path, either absolute or starting with $HOME/.
    if (value.size() < 2 || value.front() != '"' || value.find('"', 1) == std::string::npos) continue;
    value = value.substr(1, value.find('"', 1) - 1);
    // With home "/home/ann", "$HOME/Pictures" becomes "/home/ann/Pictures"; other relative paths
    // are skipped.
    if (value.rfind("$HOME", 0) == 0) {
      value = home + value.substr(5);
    } else if (value.empty() || value.front() != '/') {
      continue;
    }
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    std::string homeTrimmed = home;
    while (homeTrimmed.size() > 1 && homeTrimmed.back() == '/') homeTrimmed.pop_back();
    // The last usable line wins, and one naming the home folder clears an earlier find.
    found = value == homeTrimmed ? std::nullopt : std::optional<std::string>(value);
  }
  return found;
}

std::string UserFolder(const std::string& key, const std::string& fallback) {
  const char* homeEnv = std::getenv("HOME");
  if (!homeEnv || !*homeEnv) throw std::runtime_error("there is no home folder (HOME is not set)");
  const std::string home = homeEnv;
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path config =
      std::filesystem::path(configHome && *configHome ? configHome : home + "/.config") / "user-dirs.dirs";
  // A file that cannot be opened leaves the text empty, which leads to the fallback.
  std::ifstream in(config);
  std::stringstream text;
  text << in.rdbuf();
  const std::string folder = UserDirFromConfig(text.str(), key, home).value_or(home + "/" + fallback);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The directory test decides, not the error from creating it.
  if (std::filesystem::is_directory(folder, ec)) return folder;
  return home;
}

}  // namespace snipnet
