#include <algorithm>
#include <cmath>

#include "platform/engine.h"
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

// Distance from a segment to an origin-centred box. Along the segment the
// squared distance is a convex, piecewise quadratic function of t whose pieces
// change where the segment crosses a face plane; on each piece it is minimised
// in closed form, and every candidate point is measured exactly.
float SqrDistSegmentAabb(Vec3 a, Vec3 b, Vec3 half) {
  const float start[3] = {a.x, a.y, a.z};
  const float dir[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
  const float h[3] = {half.x, half.y, half.z};
  float cuts[8] = {0, 1};
  int count = 2;
  for (int i = 0; i < 3; ++i) {
    if (dir[i] == 0) continue;
    for (const float face : {-h[i], h[i]}) {
      const float t = (face - start[i]) / dir[i];
      if (t > 0 && t < 1) cuts[count++] = t;
    }
  }
  for (int i = 1; i < count; ++i)  // at most eight values: insertion sort
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  float best = std::min(SqrDistPointAabb(a, half), SqrDistPointAabb(b, half));
  for (int k = 0; k + 1 < count; ++k) {
    const float t0 = cuts[k], t1 = cuts[k + 1];
    if (!(t1 > t0)) continue;
    // Which faces the piece lies beyond, read at its middle.
    const float mid = 0.5f * (t0 + t1);
    float slope = 0, curve = 0;
    bool outside = false;
    for (int i = 0; i < 3; ++i) {
      const float v = start[i] + dir[i] * mid;
      if (v > h[i] || v < -h[i]) {
        const float face = v > h[i] ? h[i] : -h[i];
        slope += dir[i] * (start[i] - face);
        curve += dir[i] * dir[i];
        outside = true;
      }
    }
    if (!outside) return 0;  // this piece runs through the box
    const float t = curve > 0 ? std::clamp(-slope / curve, t0, t1) : mid;
    best = std::min(best, SqrDistPointAabb(a + (b - a) * t, half));
  }
  return best;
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

// Snapshot, given the object's world rotation, the volume's world centre and
// the absolute lossy scale.
WorldVolume SnapshotPlaced(const TriggerVolume& v, Quat rotation, Vec3 centre, Vec3 scale) {
  WorldVolume w;
  w.shape = v.shape;
  w.rotation = rotation;
  w.center = centre;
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

// The broad phase runs over every volume of every step, so its loop works on
// plain floats and is compiled once for each shape of body.

// BoundingRadius, inline for the broad phase's loop.
inline float Bound(const TriggerVolume& v, float sx, float sy, float sz) {
  const float offset = v.center == Vec3{} ? 0.0f : Magnitude(Scale(v.center, {sx, sy, sz}));
  switch (v.shape) {
    case VolumeShape::Box: return offset + Magnitude(Scale(v.size, {sx, sy, sz})) * 0.5f;
    case VolumeShape::Sphere: return offset + v.radius * std::max(sx, std::max(sy, sz));
    case VolumeShape::Capsule: return offset + std::max(v.height * 0.5f * sy, v.radius * std::max(sx, sz));
  }
  return offset;
}

// How far a box-local coordinate lies beyond the half extent, 0 inside.
// (b + |b|) / 2 is exactly max(b, 0) and leaves no branch to mispredict.
inline float Outside(float local, float half) {
  const float beyond = std::fabs(local) - half;
  return 0.5f * (beyond + std::fabs(beyond));
}

// Squared distance from a point to a body's shape, one type per shape so the
// scan is compiled once for each.
struct BoxReach {
  Vec3 centre, axisX, axisY, axisZ, half;  // world directions of the box's own axes
  explicit BoxReach(const WorldVolume& b)
      : centre(b.center), axisX(b.rotation.Rotate({1, 0, 0})), axisY(b.rotation.Rotate({0, 1, 0})),
        axisZ(b.rotation.Rotate({0, 0, 1})), half(b.halfExtents) {}
  float SqrDistance(float px, float py, float pz) const {
    const float dx = px - centre.x, dy = py - centre.y, dz = pz - centre.z;
    const float ox = Outside(axisX.x * dx + axisX.y * dy + axisX.z * dz, half.x);
    const float oy = Outside(axisY.x * dx + axisY.y * dy + axisY.z * dz, half.y);
    const float oz = Outside(axisZ.x * dx + axisZ.y * dy + axisZ.z * dz, half.z);
    return ox * ox + oy * oy + oz * oz;
  }
  float radius() const { return 0; }
};

struct SphereBodyReach {
  Vec3 centre;
  float r;
  explicit SphereBodyReach(const WorldVolume& b) : centre(b.center), r(b.radius) {}
  float SqrDistance(float px, float py, float pz) const {
    const float dx = px - centre.x, dy = py - centre.y, dz = pz - centre.z;
    return dx * dx + dy * dy + dz * dz;
  }
  float radius() const { return r; }
};

struct CapsuleReach {
  Vec3 start, axis;
  float inverseSqrLength, r;
  explicit CapsuleReach(const WorldVolume& b)
      : start(b.p0), axis(b.p1 - b.p0), inverseSqrLength(0), r(b.radius) {
    const float len2 = SqrMagnitude(axis);
    if (len2 > 1e-12f) inverseSqrLength = 1 / len2;
  }
  float SqrDistance(float px, float py, float pz) const {
    const float dx = px - start.x, dy = py - start.y, dz = pz - start.z;
    const float t = std::clamp((dx * axis.x + dy * axis.y + dz * axis.z) * inverseSqrLength, 0.0f, 1.0f);
    const float ex = dx - axis.x * t, ey = dy - axis.y * t, ez = dz - axis.z * t;
    return ex * ex + ey * ey + ez * ez;
  }
  float radius() const { return r; }
};

// Calls `near` for each active volume whose bounding sphere touches the body.
// Siblings share their parent's world placement (the affine map TransformPoint
// applies), worked out once per run of siblings instead of per volume.
template <class Reach>
void Scan(const WorldVolume& body, const Reach& reach, const std::vector<TriggerVolume*>& volumes,
          const std::function<void(const TriggerVolume&, const WorldVolume&)>& near) {
  // Most volumes are far from the body: its world bounds turn them away first.
  const Vec3 boundsCentre = (body.aabbMin + body.aabbMax) * 0.5f;
  const Vec3 boundsHalf = (body.aabbMax - body.aabbMin) * 0.5f;
  const GameObject* parent = nullptr;
  bool parentActive = true;
  Vec3 origin, ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1}, parentScale{1, 1, 1};
  Quat parentRotation;
  for (const TriggerVolume* v : volumes) {
    const GameObject& o = v->gameObject();
    const GameObject* p = o.parent();
    if (p != parent) {
      parent = p;
      if (p) {
        origin = p->TransformPoint({0, 0, 0});
        ax = p->TransformPoint({1, 0, 0}) - origin;
        ay = p->TransformPoint({0, 1, 0}) - origin;
        az = p->TransformPoint({0, 0, 1}) - origin;
        parentScale = p->lossyScale();
        parentRotation = p->rotation();
        parentActive = p->activeInHierarchy();
      } else {
        origin = {};
        ax = {1, 0, 0};
        ay = {0, 1, 0};
        az = {0, 0, 1};
        parentScale = {1, 1, 1};
        parentActive = true;
      }
    }
    if (!parentActive || !o.activeSelf()) continue;
    const Vec3 l = o.localPosition(), ls = o.localScale();
    const float px = origin.x + ax.x * l.x + ay.x * l.y + az.x * l.z;
    const float py = origin.y + ax.y * l.x + ay.y * l.y + az.y * l.z;
    const float pz = origin.z + ax.z * l.x + ay.z * l.y + az.z * l.z;
    const float sx = std::fabs(parentScale.x * ls.x), sy = std::fabs(parentScale.y * ls.y),
                sz = std::fabs(parentScale.z * ls.z);
    // A little slack, so that rounding never turns away a touching volume.
    const float bound = Bound(*v, sx, sy, sz) * 1.0001f + 1e-5f;
    // One branch for the three axes (| rather than ||): mostly taken, so well predicted.
    const bool apart = (std::fabs(px - boundsCentre.x) > boundsHalf.x + bound) |
                       (std::fabs(py - boundsCentre.y) > boundsHalf.y + bound) |
                       (std::fabs(pz - boundsCentre.z) > boundsHalf.z + bound);
    if (apart) continue;
    const float reachOf = bound + reach.radius();
    if (reach.SqrDistance(px, py, pz) > reachOf * reachOf) continue;
    // Placed as Snapshot would, from the parent's placement already at hand.
    const Quat rotation = p ? (parentRotation * o.localRotation()).Normalized() : o.localRotation();
    const Vec3 centre = v->center == Vec3{} ? Vec3{px, py, pz} : o.TransformPoint(v->center);
    near(*v, SnapshotPlaced(*v, rotation, centre, {sx, sy, sz}));
  }
}

}  // namespace

void TriggerVolume::setBody(bool body) {
  if (body == body_) return;
  body_ = body;
  if (RegistrySlots::Kind(*this) != kNoSlot) engine().BodyChanged(*this);  // in the scene
}

float TriggerVolume::WorldRadius() const {
  const Vec3 s = Abs(gameObject().lossyScale());
  return shape == VolumeShape::Capsule ? radius * std::max(s.x, s.z) : radius * MaxComponent(s);
}

WorldVolume Snapshot(const TriggerVolume& v) {
  const GameObject& o = v.gameObject();
  return SnapshotPlaced(v, o.rotation(), o.TransformPoint(v.center), Abs(o.lossyScale()));
}

void ForEachNearVolume(const WorldVolume& body, const std::vector<TriggerVolume*>& volumes,
                       const std::function<void(const TriggerVolume&, const WorldVolume&)>& near) {
  switch (body.shape) {
    case VolumeShape::Box: Scan(body, BoxReach(body), volumes, near); break;
    case VolumeShape::Sphere: Scan(body, SphereBodyReach(body), volumes, near); break;
    case VolumeShape::Capsule: Scan(body, CapsuleReach(body), volumes, near); break;
  }
}

float BoundingRadius(const TriggerVolume& v, Vec3 lossyScale) {
  const Vec3 s = Abs(lossyScale);
  return Bound(v, s.x, s.y, s.z);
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
