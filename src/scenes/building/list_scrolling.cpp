/*
 * Connects the touch callbacks of a list's frame, and of the buttons inside it, to one scroller's
 * press, drag and release, so a drag scrolls the list wherever it begins.
 */
#include "scenes/building/list_scrolling.h"

#include <utility>

namespace snipnet {

void ScrollThrough(GameObject& object, const Ref<ListScroller>& scroller) {
  if (Button* button = object.Get<Button>()) {
    auto& touch = object.Add<TouchSurface>();
    touch.onPointerDown = [scroller] { if (auto* s = scroller.get()) s->Press(); };
    touch.onBeginDrag = [scroller] { if (auto* s = scroller.get()) s->BeginDrag(); };
    touch.onDrag = [scroller] { if (auto* s = scroller.get()) s->Drag(); };
    touch.onPointerUp = [scroller] { if (auto* s = scroller.get()) s->Release(); };
    // The old handler moves into the new one, which runs it unless the scroller still exists and
    // reports a drag.
    button->onClick = [scroller, click = std::move(button->onClick)] {
      const ListScroller* s = scroller.get();
      if (click && !(s && s->dragged())) click();
    };
  }
  for (const auto& child : object.children()) ScrollThrough(*child, scroller);
}

// Holds the scroller by plain reference, so it must outlive the frame's callbacks.
void DragWith(TouchSurface& frame, ListScroller& scroller) {
  frame.onPointerDown = [&scroller] { scroller.Press(); };
  frame.onBeginDrag = [&scroller] { scroller.BeginDrag(); };
  frame.onDrag = [&scroller] { scroller.Drag(); };
  frame.onPointerUp = [&scroller] { scroller.Release(); };
}

}  // namespace snipnet
