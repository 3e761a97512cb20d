/*
 * Turns each drawable line into two triangles by offsetting both ends half the width to either
 * side.
 */
#include "platform/gl/line_geometry.h"

namespace snipnet {

void CollectLineVertices(const std::vector<LineRenderer*>& lines, std::vector<LineVertex>& out) {
  for (const LineRenderer* line : lines) {
    if (!line || line->width <= 0 || !line->gameObject().activeInHierarchy()) continue;
    // Across the line within the view plane, so the ribbon faces the camera.
    const Vec3 along = line->end - line->start;
    // For a direction of (3, 4, 0) and a width of 2 this is (-0.8, 0.6, 0).
    const Vec3 across = Normalized(Vec3{-along.y, along.x, 0}) * (line->width / 2);
    if (SqrMagnitude(across) == 0) continue;
    const Color a = line->startColor, b = line->endColor;
    auto vertex = [&](Vec3 p, Color c) { out.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a}); };
    // Both triangles share the diagonal from start - across to end + across.
    vertex(line->start - across, a);
    vertex(line->end - across, b);
    vertex(line->end + across, b);
    vertex(line->start - across, a);
    vertex(line->end + across, b);
    vertex(line->start + across, a);
  }
}

}  // namespace snipnet
