#pragma once
// Which device holds the game's one pointer: the mouse, or the first finger
// down. Every windowed backend asks it before passing a press, a move or a
// release on, so mouse and fingers share one rule.
#include <cstdint>

namespace snipnet {

class PointerClaim {
 public:
  // A press claims the pointer only while nothing holds it.
  bool TakeForMouse();
  bool TakeForFinger(int64_t finger);
  bool HeldByMouse() const { return holder_ == Holder::Mouse; }
  bool HeldByFinger(int64_t finger) const { return holder_ == Holder::Finger && finger_ == finger; }
  // Hovering moves the pointer too, as long as no finger holds it.
  bool MouseMayMove() const { return holder_ != Holder::Finger; }
  void Release() { holder_ = Holder::None; }

 private:
  enum class Holder { None, Mouse, Finger } holder_ = Holder::None;
  int64_t finger_ = 0;
};

}  // namespace snipnet
