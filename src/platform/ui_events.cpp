/*
 * Holds host events in a queue and delivers them when asked, sending pointer events to widgets and
 * writing the back key to the input state. Delivery pauses at each focus or screen-size event and
 * hands it to the caller, who calls again for the rest, so the original order holds. A press picks
 * its target by hit test and remembers it; moves and the release then go to that object wherever
 * the pointer is, until the press ends or is dropped.
 */
#include "platform/ui_events.h"

#include <cmath>
#include <functional>

namespace snipnet {
namespace {
// A press must move this many pixels before it counts as a drag.
constexpr float kDragThresholdPixels = 10.0f;
}  // namespace

void EventSystem::QueuePointer(PointerPhase phase, Vec2 pixelTopLeft) {
  events_.push_back({QueuedEvent::Pointer, phase, pixelTopLeft, false});
}
void EventSystem::QueueBack(bool held) { events_.push_back({QueuedEvent::Back, {}, {}, held}); }
void EventSystem::QueueFocus(bool gained) { events_.push_back({QueuedEvent::Focus, {}, {}, gained}); }
void EventSystem::QueueScreenSize() { events_.push_back({QueuedEvent::ScreenSize, {}, {}, false}); }

std::optional<EventSystem::BehaviourEvent> EventSystem::DeliverUntilBehaviourEvent(
    const std::vector<Canvas*>& canvases) {
  while (!events_.empty()) {
    // The event is copied and removed before delivery, so callbacks may queue more; those are
    // delivered by this same loop once their turn comes.
    const QueuedEvent e = events_.front();
    events_.pop_front();
    switch (e.kind) {
      case QueuedEvent::Pointer: DeliverPointer(canvases, e.phase, e.pixel); break;
      case QueuedEvent::Back: input_.back_ = e.flag; break;
      case QueuedEvent::Focus: return BehaviourEvent{BehaviourEvent::Focus, e.flag};
      case QueuedEvent::ScreenSize: return BehaviourEvent{BehaviourEvent::ScreenSize, false};
    }
  }
  return std::nullopt;
}

GameObject* EventSystem::RaycastAt(const std::vector<Canvas*>& canvases, Vec2 pixelTopLeft) const {
  const Vec2 w = camera_.ScreenToWorld(pixelTopLeft);
  GameObject* topmost = nullptr;
  // Visits a parent before its children and siblings in order, which is drawing order, so the last
  // hit is the topmost. Children are tried even when the parent is missed, since they may reach
  // outside its rectangle; an inactive object hides its whole branch.
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    if (!o.activeSelf()) return;
    const auto* rect = o.Get<UiRect>();
    const auto* image = o.Get<Image>();
    if (rect && image && image->raycastTarget) {
      const Vec3 c = rect->WorldCenter();
      const Vec2 h = rect->WorldHalfSize();
      if (std::fabs(w.x - c.x) <= h.x && std::fabs(w.y - c.y) <= h.y) topmost = &o;
    }
    for (const auto& child : o.children()) visit(*child);
  };
  for (const Canvas* canvas : canvases)
    if (canvas->gameObject().activeInHierarchy()) visit(canvas->gameObject());
  return topmost;
}

GameObject* EventSystem::PressTargetAt(const std::vector<Canvas*>& canvases, Vec2 pixelTopLeft) const {
  for (GameObject* o = RaycastAt(canvases, pixelTopLeft); o; o = o->parent())
    if (o->Get<Button>() || o->Get<Slider>() || o->Get<TouchSurface>()) return o;
  return nullptr;
}

void EventSystem::DeliverPointer(const std::vector<Canvas*>& canvases, PointerPhase phase, Vec2 pixel) {
  // Events count y from the top, but the input state counts it from the bottom: at height 720, a
  // pixel y of 20 becomes 700.
  input_.pointer_ = {pixel.x, float(camera_.pixelHeight()) - pixel.y};
  switch (phase) {
    case PointerPhase::Down: {
      input_.held_ = true;
      GameObject* target = PressTargetAt(canvases, pixel);
      pressed_ = target;
      pressPixel_ = pixel;
      dragging_ = false;
      if (!target) return;
      if (auto* t = target->Get<TouchSurface>(); t && t->onPointerDown) t->onPointerDown();
      if (auto* s = target->Get<Slider>()) {
        const GameObject* handle = s->handle.get();
        bool onHandle = false;
        // Climbs from the object hit towards the slider, so a press on something nested inside the
        // handle still counts as holding it.
        for (const GameObject* o = RaycastAt(canvases, pixel); o && o != target && !onHandle; o = o->parent())
          onHandle = o == handle;
        s->Press(camera_.ScreenToWorld(pixel).x, onHandle);
      }
      break;
    }
    case PointerPhase::Move: {
      GameObject* target = pressed_.get();
      if (!input_.held_ || !target) return;
      if (auto* t = target->Get<TouchSurface>()) {
        // The distance is measured from the press, not from the last move: 6 across and 8 down is
        // exactly 10 and starts the drag. Once started, it continues even if the pointer comes
        // back near the press point.
        if (!dragging_ && Distance(pixel, pressPixel_) >= kDragThresholdPixels) {
          dragging_ = true;
          if (t->onBeginDrag) t->onBeginDrag();
        }
        if (dragging_ && t->onDrag) t->onDrag();
      }
      // Sliders follow every move, with no threshold.
      if (auto* s = target->Get<Slider>()) s->Drag(camera_.ScreenToWorld(pixel).x);
      break;
    }
    case PointerPhase::Up: {
      input_.held_ = false;
      GameObject* target = pressed_.get();
      // The press is cleared before the callbacks run, so they already see no object held.
      pressed_ = nullptr;
      dragging_ = false;
      if (!target) return;
      if (auto* t = target->Get<TouchSurface>(); t && t->onPointerUp) t->onPointerUp();
      // A click needs the release to land on the object that took the press, tested afresh because
      // things may have moved since; sliding off a button before release cancels it.
      if (auto* b = target->Get<Button>(); b && b->onClick && target->activeInHierarchy() &&
                                           PressTargetAt(canvases, pixel) == target)
        b->onClick();
      break;
    }
  }
}

}  // namespace snipnet
