#pragma once
// Scrolls a list that is taller than its frame by dragging on it. The
// renderer does not clip, so items that leave the frame are hidden; on
// release the list settles on a whole row. A drag is not a press: controls
// in the list ask `dragged()` before acting on a click.
#include <vector>

#include "platform/behaviour.h"
#include "platform/ui.h"

namespace snipnet {

class ListScroller : public Behaviour {
 public:
  Ref<UiRect> frame;                   // the visible window of the list
  Ref<GameObject> content;             // child of the frame holding the items
  std::vector<Ref<GameObject>> items;  // hidden while not wholly inside the frame
  float contentHeight = 0;             // layout units, padding included
  float rowStep = 0;                   // where the list settles on release

  void Start() override { Apply(); }  // after the layout has adapted to the screen
  void Update() override { Apply(); }

  // Pointer events of the frame and of every control in the list.
  void Press();
  void BeginDrag();
  void Drag();
  void Release();

  bool dragged() const { return dragged_; }  // the current or last press moved the list
  float MaxScroll() const;

 private:
  float PointerLayoutY() const;
  void Apply();
  float scroll_ = 0;
  float pressScroll_ = 0;
  float pressY_ = 0;
  bool dragged_ = false;
};

}  // namespace snipnet
