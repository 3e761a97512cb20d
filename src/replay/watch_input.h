#pragma once
// A window's or a page's input while a game is watched again: taps and the
// back key for the viewer's controls, heard on an engine of their own (the
// host attaches its window to it) so that none reaches the game or the
// watched game.
#include <utility>
#include <vector>

#include "platform/input_tap.h"

namespace snipnet {

class WatchInput final : public InputTap {
 public:
  std::vector<Vec2> TakeTaps() { return std::exchange(taps_, {}); }
  bool TakeBack() { return std::exchange(back_, false); }

  void Pointer(long, PointerPhase phase, Vec2 pixel) override {
    if (phase == PointerPhase::Up) taps_.push_back(pixel);
  }
  void Back(long, bool held) override { back_ = back_ || held; }

 private:
  std::vector<Vec2> taps_;
  bool back_ = false;
};

}  // namespace snipnet
