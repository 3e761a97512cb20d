#pragma once
// The themes and their prices as a designer writes them in content/themes.json
// (read by the scenes layer: scenes/content/theme_reader.h).
#include <string>
#include <vector>

#include "themes/colors_game.h"

namespace snipnet {

struct ThemeCatalog {
  std::vector<std::string> names;  // one per theme
  std::vector<ColorsGame> colors;  // theme id -> colours; theme 0 is owned by everyone
  std::vector<int> sales;          // lock index i (theme i + 1) -> price
};

}  // namespace snipnet
