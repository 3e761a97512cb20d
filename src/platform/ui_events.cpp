#include "platform/engine.h"

#include <algorithm>
#include <cmath>

namespace snipnet {
namespace {
// A press must move this many pixels before it counts as a drag.
constexpr float kDragThresholdPixels = 10.0f;
}  // namespace

void Engine::QueuePointer(PointerPhase phase, Vec2 pixelTopLeft) {
  events_.push_back({QueuedEvent::Pointer, phase, pixelTopLeft, false});
}
void Engine::QueueBack(bool held) { events_.push_back({QueuedEvent::Back, {}, {}, held}); }
void Engine::QueueFocus(bool gained) { events_.push_back({QueuedEvent::Focus, {}, {}, gained}); }

void Engine::DeliverEvents() {
  while (!events_.empty()) {
    const QueuedEvent e = events_.front();
    events_.pop_front();
    switch (e.kind) {
      case QueuedEvent::Pointer: DeliverPointer(e.phase, e.pixel); break;
      case QueuedEvent::Back: input_.back_ = e.flag; break;
      case QueuedEvent::Focus: {
        const size_t n = behaviours_.items().size();
        for (size_t i = 0; i < n && i < behaviours_.items().size(); ++i) {
          Behaviour* b = behaviours_.items()[i];
          if (b->gameObject().activeInHierarchy()) b->OnFocus(e.flag);
        }
        break;
      }
      case QueuedEvent::ScreenSize: {
        // In start order, so that a behaviour that measures the screen for
        // others (the layout, the box) has done so before they read it.
        std::vector<Behaviour*> listeners;
        for (Behaviour* b : behaviours_.items())
          if (b->started_ && b->gameObject().activeInHierarchy()) listeners.push_back(b);
        std::stable_sort(listeners.begin(), listeners.end(), [](const Behaviour* a, const Behaviour* b) {
          return a->startOrder() < b->startOrder();
        });
        // Objects are destroyed at the end of the frame, so every listener lives through this.
        for (Behaviour* b : listeners) b->OnScreenSizeChanged();
        break;
      }
    }
  }
}

GameObject* Engine::RaycastAt(Vec2 pixelTopLeft) const {
  const Vec2 w = camera_.ScreenToWorld(pixelTopLeft);
  GameObject* topmost = nullptr;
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
  for (auto* canvas : canvases_.items())
    if (canvas->gameObject().activeInHierarchy()) visit(canvas->gameObject());
  return topmost;
}

GameObject* Engine::PressTargetAt(Vec2 pixelTopLeft) const {
  for (GameObject* o = RaycastAt(pixelTopLeft); o; o = o->parent())
    if (o->Get<Button>() || o->Get<Slider>() || o->Get<TouchSurface>()) return o;
  return nullptr;
}

void Engine::DeliverPointer(PointerPhase phase, Vec2 pixel) {
  input_.pointer_ = {pixel.x, float(camera_.pixelHeight()) - pixel.y};
  switch (phase) {
    case PointerPhase::Down: {
      input_.held_ = true;
      GameObject* target = PressTargetAt(pixel);
      pressed_ = target;
      pressPixel_ = pixel;
      dragging_ = false;
      if (!target) return;
      if (auto* t = target->Get<TouchSurface>(); t && t->onPointerDown) t->onPointerDown();
      if (auto* s = target->Get<Slider>()) {
        const GameObject* handle = s->handle.get();
        bool onHandle = false;
        for (const GameObject* o = RaycastAt(pixel); o && o != target && !onHandle; o = o->parent())
          onHandle = o == handle;
        s->Press(camera_.ScreenToWorld(pixel).x, onHandle);
      }
      break;
    }
    case PointerPhase::Move: {
      GameObject* target = pressed_.get();
      if (!input_.held_ || !target) return;
      if (auto* t = target->Get<TouchSurface>()) {
        if (!dragging_ && Distance(pixel, pressPixel_) >= kDragThresholdPixels) {
          dragging_ = true;
          if (t->onBeginDrag) t->onBeginDrag();
        }
        if (dragging_ && t->onDrag) t->onDrag();
      }
      if (auto* s = target->Get<Slider>()) s->Drag(camera_.ScreenToWorld(pixel).x);
      break;
    }
    case PointerPhase::Up: {
      input_.held_ = false;
      GameObject* target = pressed_.get();
      pressed_ = nullptr;
      dragging_ = false;
      if (!target) return;
      if (auto* t = target->Get<TouchSurface>(); t && t->onPointerUp) t->onPointerUp();
      if (auto* b = target->Get<Button>(); b && b->onClick && target->activeInHierarchy() &&
                                           PressTargetAt(pixel) == target)
        b->onClick();
      break;
    }
  }
}

}  // namespace snipnet
