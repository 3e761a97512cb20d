/*
 * Converts between pixels, whose y grows downwards, and world units, whose y grows upwards, around
 * the screen's centre.
 */
#include "platform/render.h"

namespace snipnet {

Vec2 Camera::ScreenToWorld(Vec2 p) const {
  const float ppu = pixelsPerWorldUnit();
  return {(p.x - width_ * 0.5f) / ppu, (height_ * 0.5f - p.y) / ppu};
}

Vec2 Camera::WorldToScreen(Vec3 w) const {
  const float ppu = pixelsPerWorldUnit();
  return {width_ * 0.5f + w.x * ppu, height_ * 0.5f - w.y * ppu};
}

}  // namespace snipnet
