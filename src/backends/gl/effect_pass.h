#pragma once
// Draws the draw list's ring flashes over the playfield, under the UI: one quad
// per ring, shaded as an expanding, fading ring around a soft glow.
#include <vector>

#include "backends/gl/triangle_pass.h"
#include "platform/draw_list.h"

namespace snipnet {

struct EffectVertex {
  float x, y;            // world
  float localX, localY;  // -1..1 across the quad
  float r, g, b, a;
  float progress;        // 0..1 through the flash
};

// The quads of the rings showing now; a ring's quad spans its largest size.
void CollectRingVertices(const DrawRun<DrawRing>& rings, std::vector<EffectVertex>& out);

// Upload takes the frame's EffectVertex quads.
class EffectPass : public TrianglePass {
 public:
  EffectPass(const gl::Functions& f, gl::Dialect d);
};

}  // namespace snipnet
