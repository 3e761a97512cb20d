#pragma once
// Icons drawn from vector recipes: circles, rings, rounded rectangles,
// polygons, strokes and arcs, in a 100 x 100 design box centred on the
// origin with y up. The rasteriser measures each pixel's distance to every
// shape, so edges are antialiased; shapes are white on transparent so that
// an Image's colour tints them.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/ui.h"

namespace snipnet {

enum class ShapeKind { Circle, Ring, Rect, Polygon, Stroke, Arc };
enum class ShapeMode { Add, Cut };

struct PictureShape {
  ShapeKind kind = ShapeKind::Circle;
  ShapeMode mode = ShapeMode::Add;
  Vec2 center{};               // circle, ring, rect, arc
  float radius = 0;            // circle, ring, arc; rect corner radius; polygon rounding
  float width = 4;             // ring, stroke and arc line width
  Vec2 size{10, 10};           // rect
  float angle = 0;             // rect turn, degrees counter-clockwise
  float fromAngle = 0;         // arc start, degrees counter-clockwise from +x
  float toAngle = 360;         // arc end
  std::vector<Vec2> points;    // polygon corners, stroke points
  bool closed = false;         // stroke: join the last point to the first
  float opacity = 1;           // coverage multiplier of this shape
};

struct PictureRecipe {
  std::string name;
  int width = 128, height = 128;  // pixels; the design box maps onto the shorter side
  std::vector<PictureShape> shapes;
};

// Signed distance in design units from `p` to the shape (negative inside).
float ShapeDistance(const PictureShape& shape, Vec2 p);

// White RGBA picture whose alpha is the antialiased coverage of the recipe.
Picture RasterizePicture(const PictureRecipe& recipe);

}  // namespace snipnet
