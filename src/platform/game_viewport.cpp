/*
 * Fits a centred rectangle into a drawable and maps drawable pixels into it. Sizes below 1 count
 * as 1, so no ratio divides by zero, and the fitted side stays between 1 and the drawable's own.
 */
#include "platform/game_viewport.h"

#include <algorithm>
#include <cmath>

namespace snipnet {

PixelRect GameViewport(int drawableWidth, int drawableHeight) {
  const int w = std::max(1, drawableWidth), h = std::max(1, drawableHeight);
  const float aspect = float(w) / float(h);
  if (aspect > kWidestAspect) {
    // A 1920 x 1080 drawable gives a width of 810, with 555 pixels left on each side.
    const int width = std::clamp(int(std::lround(float(h) * kWidestAspect)), 1, w);
    return {(w - width) / 2, 0, width, h};
  }
  if (aspect < kTallestAspect) {
    const int height = std::clamp(int(std::lround(float(w) / kTallestAspect)), 1, h);
    return {0, (h - height) / 2, w, height};
  }
  return {0, 0, w, h};
}

PixelRect FitShape(int drawableWidth, int drawableHeight, int width, int height) {
  const int w = std::max(1, drawableWidth), h = std::max(1, drawableHeight);
  const double shape = double(std::max(1, width)) / double(std::max(1, height));
  if (double(w) / double(h) > shape) {
    // Shape 9 x 16 in 1000 x 1000 gives 562.5, rounded to 563; x is 437 / 2 = 218, so the odd
    // pixel goes to the right.
    const int fitted = std::clamp(int(std::lround(double(h) * shape)), 1, w);
    return {(w - fitted) / 2, 0, fitted, h};
  }
  const int fitted = std::clamp(int(std::lround(double(w) / shape)), 1, h);
  return {0, (h - fitted) / 2, w, fitted};
}

// A pixel in the margin comes out on the nearest edge, so only OnViewport can tell it from a real
// edge pixel.
Vec2 ToViewport(const PixelRect& viewport, Vec2 drawablePixel) {
  return {std::clamp(drawablePixel.x - float(viewport.x), 0.0f, float(viewport.width)),
          std::clamp(drawablePixel.y - float(viewport.y), 0.0f, float(viewport.height))};
}

bool OnViewport(const PixelRect& viewport, Vec2 drawablePixel) {
  const float x = drawablePixel.x - float(viewport.x), y = drawablePixel.y - float(viewport.y);
  // The far edges count as inside, matching the range ToViewport clamps to.
  return x >= 0 && y >= 0 && x <= float(viewport.width) && y <= float(viewport.height);
}

}  // namespace snipnet
