#pragma once
// Draws all line ribbons with one call.
#include <vector>

#include "platform/gl/gl_objects.h"
#include "platform/gl/line_geometry.h"

namespace snipnet {

class LinePass {
 public:
  LinePass(const gl::Functions& f, gl::Dialect d);
  int Draw(const std::vector<LineVertex>& vertices, const float viewProjection[16]);

 private:
  const gl::Functions& gl_;
  gl::Program program_;
  GLint viewProjection_ = -1;
  gl::VertexArray vertexArray_;
  gl::Buffer buffer_;
};

}  // namespace snipnet
