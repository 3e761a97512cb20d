#pragma once
// Draws all line ribbons with one call.
#include "backends/gl/line_geometry.h"
#include "backends/gl/triangle_pass.h"

namespace snipnet {

// Upload takes the frame's LineVertex ribbons.
class LinePass : public TrianglePass {
 public:
  LinePass(const gl::Functions& f, gl::Dialect d);
};

}  // namespace snipnet
