#pragma once
// Pointer and key state as the game polls it.
#include "platform/math.h"

namespace snipnet {

enum class PointerPhase { Down, Move, Up };

class Input {
 public:
  // Current pointer position in pixels, origin at the bottom-left.
  Vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return held_; }
  bool backHeld() const { return back_; }

 private:
  friend class EventSystem;
  friend class EngineHost;  // a replay begins with the input it was recorded with
  Vec2 pointer_{};
  bool held_ = false;
  bool back_ = false;
};

}  // namespace snipnet
