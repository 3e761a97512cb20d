/*
 * Lays out one item per theme in a grid, filled row by row, under the list's content element, and
 * gives the scroller the measures it needs. The builder and the index work as a pair: each item is
 * built first and its parts are then looked up by name, so both must share one index.
 */
#include "scenes/building/theme_list.h"

#include <stdexcept>

#include "scenes/building/list_scrolling.h"

namespace snipnet {
namespace {

const std::string kNeeded = "the market's theme list";

}  // namespace

ThemeListParts BuildThemeList(UiBuilder& builder, const UiIndex& index, const ThemeListSpec& spec,
                              const ThemeCatalog& themes) {
  GameObject& frameObject = index.Get(spec.frame, kNeeded);
  GameObject& content = index.Get(spec.content, kNeeded);
  auto* frameRect = frameObject.Get<UiRect>();
  auto* frameTouch = frameObject.Get<TouchSurface>();
  if (!frameTouch) throw std::runtime_error(spec.origin + ".frame: \"" + spec.frame + "\" must be a touch element");

  ThemeListParts parts;
  auto& scroller = frameObject.Add<ListScroller>();
  parts.scroller = &scroller;
  scroller.frame = frameRect;
  scroller.content = &content;
  const Vec2 step = spec.cell + spec.spacing;
  const int count = int(themes.colors.size());
  // Rounds up: 7 themes in 3 columns give (7 + 2) / 3 = 3 rows. The column count must not be zero.
  const int rows = (count + spec.columns - 1) / spec.columns;
  scroller.rowStep = step.y;
  // There is one gap fewer than rows; the max keeps an empty list from counting a negative gap.
  scroller.contentHeight = 2 * spec.padding + float(rows) * spec.cell.y + float(std::max(0, rows - 1)) * spec.spacing.y;

  const float rowWidth = float(spec.columns) * spec.cell.x + float(spec.columns - 1) * spec.spacing.x;
  for (int k = 0; k < count; ++k) {
    // Theme 0 is not sold, so prices and locks sit one index lower: theme 3 has price sales[2] and
    // lock2.
    const bool sold = k > 0;
    UiSubstitutions subs{{"k", std::to_string(k)},
                         {"i", std::to_string(k - 1)},
                         {"price", sold ? std::to_string(themes.sales[size_t(k - 1)]) : ""},
                         {"name", size_t(k) < themes.names.size() ? themes.names[size_t(k)] : ""}};
    GameObject& item = builder.Build(spec.item, content, subs, sold);
    // Centres each row on x = 0 and runs downwards. With 3 columns, cells 100 wide and gaps of 20,
    // the row is 340 wide and the centres fall at -120, 0 and 120.
    const int row = k / spec.columns, column = k % spec.columns;
    item.setLocalPosition({-rowWidth / 2 + spec.cell.x / 2 + float(column) * step.x,
                           -(spec.padding + spec.cell.y / 2 + float(row) * step.y), 0});
    if (auto* r = item.Get<UiRect>()) r->size = spec.cell;
    scroller.items.push_back(&item);
    ScrollThrough(item, parts.scroller);

    const std::string kText = std::to_string(k);
    parts.buttons.push_back(&index.Get("theme" + kText, kNeeded));
    if (!spec.themeLabel.empty())
      index.GetComponent<Text>(Substitute(spec.themeLabel, subs), kNeeded).color =
          themes.colors[size_t(k)].colorLinesBackground;
    parts.selects.push_back(&index.GetComponent<Image>("select" + kText, kNeeded));
    if (sold) parts.locks.push_back(&index.Get("lock" + std::to_string(k - 1), kNeeded));
  }
  DragWith(*frameTouch, scroller);
  return parts;
}

}  // namespace snipnet
