#pragma once
// Draws all line ribbons with one call.
#include <vector>

#include "backends/gl/gl_objects.h"
#include "backends/gl/line_geometry.h"
#include "backends/gl/stream_buffer.h"

namespace snipnet {

class LinePass {
 public:
  LinePass(const gl::Functions& f, gl::Dialect d);
  // Streams the frame's ribbons to the GPU, for every Draw until the next Upload.
  void Upload(const std::vector<LineVertex>& vertices);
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
