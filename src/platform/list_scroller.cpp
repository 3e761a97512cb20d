#include "platform/list_scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace snipnet {
namespace {
constexpr float kEdgeTolerance = 1;  // layout units an item may stick out and still show
}

float ListScroller::MaxScroll() const {
  const UiRect* f = frame.get();
  return f ? std::max(0.0f, contentHeight - f->size.y) : 0.0f;
}

float ListScroller::PointerLayoutY() const {
  const UiRect* f = frame.get();
  const float ppu = engine().camera().pixelsPerWorldUnit();
  const float scale = f ? std::fabs(f->gameObject().lossyScale().y) : 1.0f;
  const float perLayoutUnit = ppu * (scale > 0 ? scale : 1.0f);
  return engine().input().pointerPosition().y / perLayoutUnit;
}

void ListScroller::Press() {
  dragged_ = false;
  pressScroll_ = scroll_;
  pressY_ = PointerLayoutY();
}

void ListScroller::BeginDrag() { dragged_ = true; }

void ListScroller::Drag() {
  // Dragging up (pointer y grows) brings later rows into view.
  scroll_ = std::clamp(pressScroll_ + (PointerLayoutY() - pressY_), 0.0f, MaxScroll());
  Apply();
}

void ListScroller::Release() {
  // Settle on a whole row, or on the very end so that the last row shows whole too.
  if (rowStep > 0) {
    const float row = std::min(std::round(scroll_ / rowStep) * rowStep, MaxScroll());
    scroll_ = std::fabs(MaxScroll() - scroll_) < std::fabs(row - scroll_) ? MaxScroll() : row;
  }
  Apply();
}

void ListScroller::Apply() {
  const UiRect* f = frame.get();
  GameObject* list = content.get();
  if (!f || !list) return;
  const float half = f->size.y / 2;
  scroll_ = std::clamp(scroll_, 0.0f, MaxScroll());
  // The content's origin is its top edge; a list that fits is centred.
  const float fitOffset = std::max(0.0f, (f->size.y - contentHeight) / 2);
  Vec3 p = list->localPosition();
  p.y = half - fitOffset + scroll_;
  list->setLocalPosition(p);
  for (const Ref<GameObject>& ref : items) {
    GameObject* item = ref.get();
    if (!item) continue;
    const UiRect* r = item->Get<UiRect>();
    const float y = p.y + item->localPosition().y;
    const float h = r ? r->size.y / 2 : 0;
    const bool inside = y + h <= half + kEdgeTolerance && y - h >= -half - kEdgeTolerance;
    if (item->activeSelf() != inside) item->SetActive(inside);
  }
}

}  // namespace snipnet
