#pragma once
// The input and focus events the host queues, delivered at the start of the
// next frame in the order they came. A press goes to the topmost visible
// raycast target's nearest button, slider or touch surface, and that object
// gets the drag and the release that follow.
#include <deque>
#include <optional>
#include <vector>

#include "platform/input.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace snipnet {

class EventSystem {
 public:
  // An event every behaviour hears rather than the UI.
  struct BehaviourEvent {
    enum Kind { Focus, ScreenSize } kind;
    bool gained;  // focus
  };

  EventSystem(Input& input, const Camera& camera) : input_(input), camera_(camera) {}

  void QueuePointer(PointerPhase phase, Vec2 pixelTopLeft);
  void QueueBack(bool held);
  void QueueFocus(bool gained);
  void QueueScreenSize();

  // Delivers queued events in order, pointer events to the UI under
  // `canvases` and the back key to the input state, up to the next one the
  // behaviours hear, which it takes from the queue and returns; nothing once
  // the queue is empty.
  std::optional<BehaviourEvent> DeliverUntilBehaviourEvent(const std::vector<Canvas*>& canvases);

  // UI hit test at a pixel (top-left origin): the object that would take a
  // press there (the nearest Button, Slider or TouchSurface holder above the
  // topmost raycast target), or null.
  GameObject* PressTargetAt(const std::vector<Canvas*>& canvases, Vec2 pixelTopLeft) const;
  // The topmost visible raycast target at a pixel, handler or not, or null.
  GameObject* RaycastAt(const std::vector<Canvas*>& canvases, Vec2 pixelTopLeft) const;

  // The object holding the current press, or null.
  GameObject* pressed() const { return pressed_.get(); }
  // Ends the current press unreleased: its object is going, or the scene.
  void DropPress() {
    pressed_ = nullptr;
    dragging_ = false;
  }

 private:
  struct QueuedEvent {
    enum Kind { Pointer, Back, Focus, ScreenSize } kind;
    PointerPhase phase;
    Vec2 pixel;
    bool flag;
  };
  void DeliverPointer(const std::vector<Canvas*>& canvases, PointerPhase phase, Vec2 pixelTopLeft);

  Input& input_;
  const Camera& camera_;
  std::deque<QueuedEvent> events_;
  Ref<GameObject> pressed_;
  Vec2 pressPixel_{};
  bool dragging_ = false;
};

}  // namespace snipnet
