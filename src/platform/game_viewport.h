#pragma once
// The part of a window the game's screen takes. The game is laid out for
// phones held upright, from a tall 9:20 phone to a 3:4 tablet; a window of any
// such shape is the game's screen whole. A window wider than that (a full
// screen monitor) shows the game as a 3:4 screen in the middle, one taller
// than 9:20 as a 9:20 screen, and the rest in the background colour, so no
// control is stretched or pushed off the screen. The one rule of every
// backend that shows the game on a screen of its own shape (window, page).
#include "platform/math.h"

namespace snipnet {

struct PixelRect {
  int x = 0, y = 0;  // from the top-left of the drawable
  int width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// Width over height of the tallest and the widest screens laid out as they are.
constexpr float kTallestAspect = 9.0f / 20.0f;
constexpr float kWidestAspect = 3.0f / 4.0f;

// The game's screen inside a drawable of the given size in pixels.
PixelRect GameViewport(int drawableWidth, int drawableHeight);
// The largest rectangle of the shape width x height in the middle of a
// drawable: a screen of another shape (a game watched again as it was
// played) letterboxed in this one.
PixelRect FitShape(int drawableWidth, int drawableHeight, int width, int height);
// A drawable pixel as a pixel of the game's screen, clamped to its edges.
Vec2 ToViewport(const PixelRect& viewport, Vec2 drawablePixel);
// True when the drawable pixel lies on the game's screen.
bool OnViewport(const PixelRect& viewport, Vec2 drawablePixel);

}  // namespace snipnet
