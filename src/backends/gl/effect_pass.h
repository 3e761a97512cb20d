#pragma once
// Draws the engine's ring flashes over the playfield, under the UI: one quad
// per ring, shaded as an expanding, fading ring around a soft glow.
#include <vector>

#include "backends/gl/gl_objects.h"
#include "backends/gl/stream_buffer.h"
#include "platform/effects.h"

namespace snipnet {

struct EffectVertex {
  float x, y;            // world
  float localX, localY;  // -1..1 across the quad
  float r, g, b, a;
  float progress;        // 0..1 through the flash
};

// The quads of the rings showing now; a ring's quad spans its largest size.
void CollectRingVertices(const Effects& effects, std::vector<EffectVertex>& out);

class EffectPass {
 public:
  EffectPass(const gl::Functions& f, gl::Dialect d);
  // Streams the frame's rings to the GPU, for every Draw until the next Upload.
  void Upload(const std::vector<EffectVertex>& vertices);
  void Draw(const float viewProjection[16]) const;
  int drawCalls() const { return count_ > 0; }

 private:
  const gl::Functions& gl_;
  gl::Program program_;
  GLint viewProjection_ = -1;
  gl::VertexArray vertexArray_;
  StreamBuffer buffer_;
  GLsizei count_ = 0;
};

}  // namespace snipnet
