#include <algorithm>
#include <cmath>

#include "platform/physics_shapes.h"

namespace snipnet {
namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxComponent(Vec3 v) { return std::max({v.x, v.y, v.z}); }
Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

float SqrDistPointAabb(Vec3 p, Vec3 half) {
  auto axis = [](float v, float h) {
    const float d = std::fabs(v) - h;
    return d > 0 ? d * d : 0.0f;
  };
  return axis(p.x, half.x) + axis(p.y, half.y) + axis(p.z, half.z);
}

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float len2 = SqrMagnitude(ab);
  if (len2 < 1e-12f) return a;
  const float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

float SqrDistSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  float s = 0, t = 0;
  if (a <= 1e-12f && e <= 1e-12f) return SqrMagnitude(r);
  if (a <= 1e-12f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = Dot(d1, r);
    if (e <= 1e-12f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = Dot(d1, d2), denom = a * e - b * b;
      s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return SqrMagnitude((p1 + d1 * s) - (p2 + d2 * t));
}

// Distance from a segment to an origin-centred box: the function is convex
// along the segment, so a golden-section search finds its minimum.
float SqrDistSegmentAabb(Vec3 a, Vec3 b, Vec3 half) {
  auto f = [&](float t) { return SqrDistPointAabb(a + (b - a) * t, half); };
  float lo = 0, hi = 1;
  constexpr float kPhi = 0.61803398875f;
  float x1 = hi - kPhi * (hi - lo), x2 = lo + kPhi * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
    if (f1 < f2) {
      hi = x2; x2 = x1; f2 = f1; x1 = hi - kPhi * (hi - lo); f1 = f(x1);
    } else {
      lo = x1; x1 = x2; f1 = f2; x2 = lo + kPhi * (hi - lo); f2 = f(x2);
    }
  }
  return std::min({f(0), f(1), f1, f2});
}

bool BoxBox(const WorldVolume& a, const WorldVolume& b) {
  const Vec3 ax[3] = {a.rotation.Rotate({1, 0, 0}), a.rotation.Rotate({0, 1, 0}), a.rotation.Rotate({0, 0, 1})};
  const Vec3 bx[3] = {b.rotation.Rotate({1, 0, 0}), b.rotation.Rotate({0, 1, 0}), b.rotation.Rotate({0, 0, 1})};
  const float ah[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
  const float bh[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
  const Vec3 d = b.center - a.center;
  auto separated = [&](Vec3 axis) {
    if (SqrMagnitude(axis) < 1e-10f) return false;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += ah[i] * std::fabs(Dot(ax[i], axis));
      rb += bh[i] * std::fabs(Dot(bx[i], axis));
    }
    return std::fabs(Dot(d, axis)) > ra + rb;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(ax[i]) || separated(bx[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(Cross(ax[i], bx[j]))) return false;
  return true;
}

Vec3 ToBoxLocal(const WorldVolume& box, Vec3 p) { return box.rotation.Inverse().Rotate(p - box.center); }

}  // namespace

float TriggerVolume::WorldRadius() const {
  const Vec3 s = Abs(gameObject().lossyScale());
  return shape == VolumeShape::Capsule ? radius * std::max(s.x, s.z) : radius * MaxComponent(s);
}

float BoundingRadius(const TriggerVolume& v, Vec3 lossyScale) {
  const Vec3 s = Abs(lossyScale);
  const float offset = Magnitude(Scale(v.center, s));
  switch (v.shape) {
    case VolumeShape::Box: return offset + Magnitude(Scale(v.size, s)) * 0.5f;
    case VolumeShape::Sphere: return offset + v.radius * MaxComponent(s);
    case VolumeShape::Capsule:
      return offset + std::max(v.height * 0.5f * s.y, v.radius * std::max(s.x, s.z));
  }
  return offset;
}

WorldVolume Snapshot(const TriggerVolume& v) {
  const GameObject& o = v.gameObject();
  WorldVolume w;
  w.shape = v.shape;
  const Vec3 scale = Abs(o.lossyScale());
  w.rotation = o.rotation();
  w.center = o.TransformPoint(v.center);
  switch (v.shape) {
    case VolumeShape::Box: {
      w.halfExtents = Scale(v.size, scale) * 0.5f;
      const Vec3 axes[3] = {w.rotation.Rotate({1, 0, 0}), w.rotation.Rotate({0, 1, 0}),
                            w.rotation.Rotate({0, 0, 1})};
      const Vec3 ext = Abs(axes[0]) * w.halfExtents.x + Abs(axes[1]) * w.halfExtents.y +
                       Abs(axes[2]) * w.halfExtents.z;
      w.aabbMin = w.center - ext;
      w.aabbMax = w.center + ext;
      break;
    }
    case VolumeShape::Sphere:
      w.radius = v.radius * MaxComponent(scale);
      w.aabbMin = w.center - Vec3{w.radius, w.radius, w.radius};
      w.aabbMax = w.center + Vec3{w.radius, w.radius, w.radius};
      break;
    case VolumeShape::Capsule: {
      w.radius = v.radius * std::max(scale.x, scale.z);
      const float inner = std::max(v.height * 0.5f * scale.y - w.radius, 0.0f);
      const Vec3 axis = w.rotation.Rotate({0, 1, 0}) * inner;
      w.p0 = w.center - axis;
      w.p1 = w.center + axis;
      const Vec3 r{w.radius, w.radius, w.radius};
      w.aabbMin = Min(w.p0, w.p1) - r;
      w.aabbMax = Max(w.p0, w.p1) + r;
      break;
    }
  }
  return w;
}

bool Overlaps(const WorldVolume& a, const WorldVolume& b) {
  if (a.aabbMax.x < b.aabbMin.x || b.aabbMax.x < a.aabbMin.x || a.aabbMax.y < b.aabbMin.y ||
      b.aabbMax.y < a.aabbMin.y || a.aabbMax.z < b.aabbMin.z || b.aabbMax.z < a.aabbMin.z)
    return false;
  if (int(a.shape) > int(b.shape)) return Overlaps(b, a);  // order: Box, Sphere, Capsule
  const auto sq = [](float r) { return r * r; };
  switch (a.shape) {
    case VolumeShape::Box:
      switch (b.shape) {
        case VolumeShape::Box: return BoxBox(a, b);
        case VolumeShape::Sphere: return SqrDistPointAabb(ToBoxLocal(a, b.center), a.halfExtents) <= sq(b.radius);
        case VolumeShape::Capsule:
          return SqrDistSegmentAabb(ToBoxLocal(a, b.p0), ToBoxLocal(a, b.p1), a.halfExtents) <= sq(b.radius);
      }
      break;
    case VolumeShape::Sphere:
      if (b.shape == VolumeShape::Sphere) return SqrMagnitude(a.center - b.center) <= sq(a.radius + b.radius);
      return SqrMagnitude(a.center - ClosestOnSegment(a.center, b.p0, b.p1)) <= sq(a.radius + b.radius);
    case VolumeShape::Capsule:
      return SqrDistSegmentSegment(a.p0, a.p1, b.p0, b.p1) <= sq(a.radius + b.radius);
  }
  return false;
}

}  // namespace snipnet
