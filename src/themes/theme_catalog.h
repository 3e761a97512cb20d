#pragma once
// The themes and their prices as a designer writes them in content/themes.json.
#include <string>
#include <vector>

#include "themes/colors_game.h"

namespace snipnet {

struct ThemeCatalog {
  std::vector<std::string> names;  // one per theme
  std::vector<ColorsGame> colors;  // theme id -> colours; theme 0 is owned by everyone
  std::vector<int> sales;          // lock index i (theme i + 1) -> price
};

// Reads the catalogue. Throws std::runtime_error with one message naming the
// file and the entry (e.g. "themes[3].colorLines") when the file is bad.
ThemeCatalog LoadThemeCatalog(const std::string& path);
// The same from JSON text; `source` names it in error messages.
ThemeCatalog ParseThemeCatalog(const std::string& text, const std::string& source);

}  // namespace snipnet
