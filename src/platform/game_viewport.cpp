/*
 * Fits the game's screen into a drawable by cutting only the side that is too long and centring
 * the rest, then maps drawable pixels into that rectangle.
 */
#include "platform/game_viewport.h"

#include <algorithm>
#include <cmath>

namespace snipnet {

PixelRect GameViewport(int drawableWidth, int drawableHeight) {
  // A size of zero or less counts as 1, which keeps the aspect division finite.
  const int w = std::max(1, drawableWidth), h = std::max(1, drawableHeight);
  const float aspect = float(w) / float(h);
  if (aspect > kWidestAspect) {
    // 1920 x 1080 gives a width of 810 starting at x = 555.
    const int width = std::clamp(int(std::lround(float(h) * kWidestAspect)), 1, w);
    return {(w - width) / 2, 0, width, h};
  }
  if (aspect < kTallestAspect) {
    const int height = std::clamp(int(std::lround(float(w) / kTallestAspect)), 1, h);
    return {0, (h - height) / 2, w, height};
  }
  return {0, 0, w, h};
}

Vec2 ToViewport(const PixelRect& viewport, Vec2 drawablePixel) {
  return {std::clamp(drawablePixel.x - float(viewport.x), 0.0f, float(viewport.width)),
          std::clamp(drawablePixel.y - float(viewport.y), 0.0f, float(viewport.height))};
}

bool OnViewport(const PixelRect& viewport, Vec2 drawablePixel) {
  const float x = drawablePixel.x - float(viewport.x), y = drawablePixel.y - float(viewport.y);
  return x >= 0 && y >= 0 && x <= float(viewport.width) && y <= float(viewport.height);
}

}  // namespace snipnet
