#include "scenes/generators/picture_recipes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace snipnet {
namespace {

constexpr float kPi = 3.14159265358979f;

// The same value as std::hypot for floats (squares summed in double, one
// rounding), without the library call that dominated rasterising.
float Length(Vec2 v) { return float(std::sqrt(double(v.x) * v.x + double(v.y) * v.y)); }
float Dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = Dot2(ba, ba);
  const float h = len2 > 0 ? std::clamp(Dot2(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return Length(pa - ba * h);
}

float RoundedBoxDistance(Vec2 p, Vec2 half, float r) {
  r = std::min({r, half.x, half.y});
  const Vec2 q{std::fabs(p.x) - half.x + r, std::fabs(p.y) - half.y + r};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Exact distance to a simple polygon, signed by the even-odd rule.
float PolygonDistance(const std::vector<Vec2>& v, Vec2 p) {
  if (v.size() < 3) return std::numeric_limits<float>::max();
  float d = Dot2(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const float len2 = Dot2(e, e);
    const float h = len2 > 0 ? std::clamp(Dot2(w, e) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 b = w - e * h;
    d = std::min(d, Dot2(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float PolylineDistance(const std::vector<Vec2>& pts, bool closed, Vec2 p) {
  if (pts.empty()) return std::numeric_limits<float>::max();
  if (pts.size() == 1) return Length(p - pts[0]);
  float d = std::numeric_limits<float>::max();
  for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i], pts[i + 1]));
  if (closed) d = std::min(d, SegmentDistance(p, pts.back(), pts.front()));
  return d;
}

float ArcDistance(const PictureShape& s, Vec2 p) {
  const Vec2 rel = p - s.center;
  float from = s.fromAngle, to = s.toAngle;
  if (to < from) std::swap(from, to);
  if (to - from >= 360) return std::fabs(Length(rel) - s.radius) - s.width / 2;
  float a = std::atan2(rel.y, rel.x) * 180 / kPi;
  while (a < from) a += 360;
  while (a >= from + 360) a -= 360;
  if (a <= to) return std::fabs(Length(rel) - s.radius) - s.width / 2;
  auto end = [&](float deg) {
    const float r = deg * kPi / 180;
    return s.center + Vec2{std::cos(r), std::sin(r)} * s.radius;
  };
  return std::min(Length(p - end(from)), Length(p - end(to))) - s.width / 2;
}

}  // namespace

float ShapeDistance(const PictureShape& s, Vec2 p) {
  switch (s.kind) {
    case ShapeKind::Circle: return Length(p - s.center) - s.radius;
    case ShapeKind::Ring: return std::fabs(Length(p - s.center) - s.radius) - s.width / 2;
    case ShapeKind::Rect: {
      const float r = -s.angle * kPi / 180;
      const Vec2 d = p - s.center;
      const Vec2 local{d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
      return RoundedBoxDistance(local, s.size * 0.5f, s.radius);
    }
    case ShapeKind::Polygon: return PolygonDistance(s.points, p) - s.radius;
    case ShapeKind::Stroke: return PolylineDistance(s.points, s.closed, p) - s.width / 2;
    case ShapeKind::Arc: return ArcDistance(s, p);
  }
  return std::numeric_limits<float>::max();
}

namespace {

struct Bounds {
  Vec2 min, max;
};

// A box in design units outside which the shape's distance is never below
// zero, so it leaves every pixel beyond it (plus the edge ramp) untouched.
Bounds ShapeBounds(const PictureShape& s) {
  auto around = [](Vec2 c, float r) { return Bounds{{c.x - r, c.y - r}, {c.x + r, c.y + r}}; };
  auto pointsAround = [](const std::vector<Vec2>& pts, float r) {
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec2 p : pts) {
      b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
      b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    b.min = {b.min.x - r, b.min.y - r};
    b.max = {b.max.x + r, b.max.y + r};
    return b;
  };
  switch (s.kind) {
    case ShapeKind::Circle: return around(s.center, s.radius);
    case ShapeKind::Ring:
    case ShapeKind::Arc: return around(s.center, s.radius + s.width / 2);
    case ShapeKind::Rect: return around(s.center, Length(s.size * 0.5f));  // any turn stays in the circumcircle
    case ShapeKind::Polygon: return pointsAround(s.points, s.radius);
    case ShapeKind::Stroke: return pointsAround(s.points, s.width / 2);
  }
  return {{0, 0}, {0, 0}};
}

// The pixel range [from, to) whose centres may lie within `margin` design units of [lo, hi].
std::pair<int, int> PixelSpan(float lo, float hi, float margin, float ppu, float offset, int size) {
  const float a = (lo - margin) * ppu + offset, b = (hi + margin) * ppu + offset;
  if (!(a <= b)) return {0, size};  // not a finite range: cover everything
  const int from = int(std::clamp(std::floor(a) - 1.0f, 0.0f, float(size)));
  const int to = int(std::clamp(std::ceil(b) + 2.0f, 0.0f, float(size)));
  return {from, to};
}

}  // namespace

Picture RasterizePicture(const PictureRecipe& recipe) {
  Picture out;
  out.name = recipe.name;
  out.width = std::max(1, recipe.width);
  out.height = std::max(1, recipe.height);
  out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 255);
  // The 100-unit design box spans the shorter side; pixels per design unit.
  const float ppu = float(std::min(out.width, out.height)) / 100.0f;
  // Shapes apply in order; each only touches the pixels near it, since
  // farther out its coverage is zero and neither adding nor cutting changes
  // anything there.
  std::vector<float> coverage(size_t(out.width) * size_t(out.height), 0.0f);
  const float ramp = 1.0f / ppu;  // a pixel, wider than the half-pixel edge ramp
  for (const auto& shape : recipe.shapes) {
    const Bounds b = ShapeBounds(shape);
    // Pixel x sits at design x * ppu + width / 2 - 0.5; pixel y at height / 2 - 0.5 - design y * ppu.
    const auto [x0, x1] = PixelSpan(b.min.x, b.max.x, ramp, ppu, out.width * 0.5f - 0.5f, out.width);
    const auto [yA, yB] = PixelSpan(-b.max.y, -b.min.y, ramp, ppu, out.height * 0.5f - 0.5f, out.height);
    for (int y = yA; y < yB; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Vec2 p{(float(x) + 0.5f - out.width * 0.5f) / ppu, (out.height * 0.5f - float(y) - 0.5f) / ppu};
        // Distance in pixels; a one-pixel ramp across the edge.
        const float c = std::clamp(0.5f - ShapeDistance(shape, p) * ppu, 0.0f, 1.0f) * shape.opacity;
        float& cover = coverage[size_t(y) * out.width + x];
        if (shape.mode == ShapeMode::Add) cover = std::max(cover, c);
        else cover *= 1 - c;
      }
    }
  }
  for (size_t i = 0; i < coverage.size(); ++i) out.rgba[i * 4 + 3] = uint8_t(std::lround(coverage[i] * 255));
  return out;
}

}  // namespace snipnet
