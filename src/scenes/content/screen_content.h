#pragma once
// The screens of the game scene as content/ui/canvas.json lists them: the
// canvas scale and, in draw order, the files whose top-level elements become
// the canvas's children. One screen also describes the market's theme list:
// a grid of one item per theme, built from an item layout.
#include <string>
#include <vector>

#include "scenes/content/ui_content.h"

namespace snipnet {

struct ThemeListSpec {
  std::string origin;
  std::string frame;    // the element that frames the list and scrolls it (drag on it)
  std::string content;  // the element inside the frame that holds the items
  int columns = 2;
  Vec2 cell{480, 260};  // item cell size in layout units
  Vec2 spacing{12, 12};
  float padding = 12;   // above the first row and below the last
  // Placeholders: {k} theme id, {i} its lock index (k - 1), {price}, {name}.
  UiElementSpec item;
  // The item's label written in the item's own theme colours (its text colour
  // on its own back plate), so that it reads on every preview; may be empty.
  std::string themeLabel;
};

// The board screen's rows: `rows` of them made from an item layout, one
// under the other inside the list frame, which scrolls them. In the item,
// {n} is the row's index.
struct BoardListSpec {
  std::string origin;
  std::string frame;    // the element that frames the rows and scrolls them (drag on it)
  std::string content;  // the element inside the frame that holds them
  int rows = 64;        // as many as the board shows: its top, then the lines around the player
  float rowHeight = 90;
  float spacing = 8;
  float padding = 8;    // above the first row and below the last
  UiElementSpec item;   // a row; it names "boardRank{n}", "boardName{n}", "boardScore{n}" (labels)
                        // and "boardMine{n}" (the mark of the player's own lines)
};

struct ScreenContent {
  float layoutUnitsPerWorldUnit = 191.9704f;  // the canvas scale at 16:9
  std::vector<UiElementSpec> elements;        // top-level elements of every screen, in draw order
  ThemeListSpec themeList;
  BoardListSpec boardList;
};

ScreenContent LoadScreenContent(const std::string& uiDir);

struct SplashContent {
  Color background{0, 0, 0, 1};
  float layoutUnitsPerWorldUnit = 191.9704f;
  std::vector<UiElementSpec> elements;
};

SplashContent LoadSplashContent(const std::string& path);

}  // namespace snipnet
