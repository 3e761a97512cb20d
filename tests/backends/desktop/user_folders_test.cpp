// The user's folders as the desktop's user-dirs configuration names them.
#include <gtest/gtest.h>

#include "backends/desktop/user_folders.h"

namespace snipnet {
namespace {

TEST(UserFolders, ReadAsTheUserDirsFileWritesThem) {
  const std::string home = "/home/ada";
  const struct {
    const char* config;
    std::optional<std::string> pictures;
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ada/Pictures"},
      {"# a comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n  XDG_PICTURES_DIR=\"$HOME/Bilder/\"\n", "/home/ada/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},  // the home folder itself: turned off
      {"XDG_PICTURES_DIR=relative/path\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"relative\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME/unterminated\n", std::nullopt},
      {"XDG_PICTURES_DIRX=\"$HOME/Other\"\n", std::nullopt},
      {"", std::nullopt},
      // The last setting wins, as the shell that reads the file would have it.
      {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ada/B"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UserDirFromConfig(c.config, "XDG_PICTURES_DIR", home), c.pictures) << c.config;
}

}  // namespace
}  // namespace snipnet
