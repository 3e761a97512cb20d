#pragma once
// The line renderers as world-space ribbons: a quad of the line's width
// across its direction, facing the camera, coloured from start to end.
#include <vector>

#include "platform/render.h"

namespace snipnet {

struct LineVertex {
  float x, y, z;
  float r, g, b, a;
};

// Appends six vertices (two triangles) per drawable line: lines of objects
// inactive in the hierarchy, of zero width, or seen end-on are left out.
void CollectLineVertices(const std::vector<LineRenderer*>& lines, std::vector<LineVertex>& out);

}  // namespace snipnet
