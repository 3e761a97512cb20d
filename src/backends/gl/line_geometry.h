#pragma once
// The draw list's lines as world-space ribbons: a quad of the line's width
// across its direction, facing the camera, coloured from start to end, a
// pixel wider on each side so that its edges can be smoothed.
#include <vector>

#include "platform/draw_list.h"

namespace snipnet {

struct LineVertex {
  float x, y, z;
  float r, g, b, a;
  float across;     // world units from the middle of the line, signed
  float halfWidth;  // of the line itself
};

// Appends six vertices (two triangles) per drawable line: lines of no width
// or seen end-on are left out. `pixel` is the world size of a pixel.
void CollectLineVertices(const DrawRun<DrawLine>& lines, float pixel, std::vector<LineVertex>& out);

}  // namespace snipnet
