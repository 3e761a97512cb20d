#pragma once
// A list that scrolls by dragging on it (platform/list_scroller.h) takes the
// drag from its frame and from every control in it, and a control's click
// that ends a drag is no click.
#include "platform/list_scroller.h"
#include "platform/ui.h"

namespace snipnet {

// Every button in `object` and below it also scrolls the list.
void ScrollThrough(GameObject& object, const Ref<ListScroller>& scroller);
// The frame's own touch surface drags the list.
void DragWith(TouchSurface& frame, ListScroller& scroller);

}  // namespace snipnet
