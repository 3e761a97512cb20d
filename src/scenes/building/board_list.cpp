/*
 * Makes a fixed number of hidden rows inside an already built list frame and returns their parts.
 * The frame and content are found by name, the rows are built from one item, and frame and rows
 * are tied to the same scroller.
 */
#include "scenes/building/board_list.h"

#include <stdexcept>

#include "scenes/building/list_scrolling.h"

namespace snipnet {
namespace {
const std::string kNeeded = "the board screen's rows";
}  // namespace

BoardListParts BuildBoardList(UiBuilder& builder, const UiIndex& index, const BoardListSpec& spec) {
  GameObject& frameObject = index.Get(spec.frame, kNeeded);
  GameObject& content = index.Get(spec.content, kNeeded);
  auto* frameTouch = frameObject.Get<TouchSurface>();
  if (!frameTouch) throw std::runtime_error(spec.origin + ".frame: \"" + spec.frame + "\" must be a touch element");

  BoardListParts parts;
  auto& scroller = frameObject.Add<ListScroller>();
  parts.scroller = &scroller;
  scroller.frame = frameObject.Get<UiRect>();
  scroller.content = &content;
  scroller.rowStep = spec.rowHeight + spec.spacing;
  for (int n = 0; n < spec.rows; ++n) {
    // The item's names must carry the row number, since the lookups below ask for boardRank0,
    // boardRank1 and so on.
    const UiSubstitutions subs{{"n", std::to_string(n)}};
    GameObject& item = builder.Build(spec.item, content, subs);
    // Row centres run downwards: padding 10, height 40 and spacing 8 put them at -30, -78 and
    // -126.
    item.setLocalPosition({0, -(spec.padding + spec.rowHeight / 2 + float(n) * scroller.rowStep), 0});
    item.SetActive(false);  // until the board's news fills it
    ScrollThrough(item, parts.scroller);
    const std::string k = std::to_string(n);
    parts.rows.push_back({&item, &index.GetComponent<Text>("boardRank" + k, kNeeded),
                          &index.GetComponent<Text>("boardName" + k, kNeeded),
                          &index.GetComponent<Text>("boardScore" + k, kNeeded),
                          &index.Get("boardMine" + k, kNeeded)});
  }
  DragWith(*frameTouch, scroller);
  return parts;
}

}  // namespace snipnet
