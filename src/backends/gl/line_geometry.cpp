/*
 * Turns each line into two triangles whose signed distance from the middle travels with the
 * vertices, next to the half-width it can be compared with.
 */
#include "backends/gl/line_geometry.h"

namespace snipnet {

void CollectLineVertices(const DrawRun<DrawLine>& lines, float pixel, std::vector<LineVertex>& out) {
  for (const DrawLine& line : lines) {
    if (line.width <= 0) continue;
    // Across the line within the view plane, so the ribbon faces the camera.
    const Vec3 along = line.end - line.start;
    const Vec3 direction = Normalized(Vec3{-along.y, along.x, 0});
    if (SqrMagnitude(direction) == 0) continue;
    // For a width of 4 and a pixel of 1, half is 2 and reach 3: `across` runs from -3 to 3 while
    // halfWidth stays 2.
    const float half = line.width / 2, reach = half + pixel;
    const Vec3 across = direction * reach;
    const Color a = line.startColor, b = line.endColor;
    auto vertex = [&](Vec3 p, Color c, float side) {
      out.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a, side * reach, half});
    };
    vertex(line.start - across, a, -1);
    vertex(line.end - across, b, -1);
    vertex(line.end + across, b, 1);
    vertex(line.start - across, a, -1);
    vertex(line.end + across, b, 1);
    vertex(line.start + across, a, 1);
  }
}

}  // namespace snipnet
