#pragma once
// The board screen's rows, made with the scene from the layout's item, one
// under the other in the list frame, which scrolls them; the board screen
// fills them from the board's news and hides those it does not use. Every
// control in a row scrolls the list too.
#include "scenes/building/ui_builder.h"
#include "scenes/content/screen_content.h"
#include "scoreboard/board_screen.h"

namespace snipnet {

struct BoardListParts {
  std::vector<BoardScreen::Row> rows;
  Ref<ListScroller> scroller;
};

// Builds the rows into the list named by `spec` (already built through `builder`).
BoardListParts BuildBoardList(UiBuilder& builder, const UiIndex& index, const BoardListSpec& spec);

}  // namespace snipnet
