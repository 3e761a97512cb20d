#pragma once
// The market's theme list: one item per theme laid out in a grid inside the
// list frame, each with the theme preview, its marker and (for themes sold in
// the market) the lock overlay with the price. The frame scrolls the list.
#include <vector>

#include "platform/list_scroller.h"
#include "scenes/content/screen_content.h"
#include "scenes/building/ui_builder.h"
#include "themes/theme_catalog.h"

namespace snipnet {

struct ThemeListParts {
  std::vector<Ref<GameObject>> buttons;  // theme k's button, the preview (Data.colorButs)
  std::vector<Ref<GameObject>> locks;    // lock index i = theme i + 1 (Market.locks)
  std::vector<Ref<Image>> selects;       // theme k's marker (Market.selects)
  Ref<ListScroller> scroller;
};

// Builds the items into the list named by `spec` (already built through `builder`).
ThemeListParts BuildThemeList(UiBuilder& builder, const UiIndex& index, const ThemeListSpec& spec,
                              const ThemeCatalog& themes);

}  // namespace snipnet
