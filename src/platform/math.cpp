#include "platform/math.h"

#include <algorithm>

namespace snipnet {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
// Below this cosine of the pitch, yaw and roll are split no better in float
// than by folding the roll into the yaw: either way the angles, turned back into
// a rotation, stay within about 5e-4 rad of it (folding is exact for roll-free
// rotations such as aimed rods).
constexpr float kGimbalCosine = 5e-4f;

float WrapDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// Quaternion from an orthonormal basis given as matrix columns.
Quat FromBasis(Vec3 cx, Vec3 cy, Vec3 cz) {
  const float m00 = cx.x, m10 = cx.y, m20 = cx.z;
  const float m01 = cy.x, m11 = cy.y, m21 = cy.z;
  const float m02 = cz.x, m12 = cz.y, m22 = cz.z;
  Quat q;
  const float trace = m00 + m11 + m22;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q.w = 0.25f * s;
    q.x = (m21 - m12) / s;
    q.y = (m02 - m20) / s;
    q.z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q.w = (m21 - m12) / s;
    q.x = 0.25f * s;
    q.y = (m01 + m10) / s;
    q.z = (m02 + m20) / s;
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q.w = (m02 - m20) / s;
    q.x = (m01 + m10) / s;
    q.y = 0.25f * s;
    q.z = (m12 + m21) / s;
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q.w = (m10 - m01) / s;
    q.x = (m02 + m20) / s;
    q.y = (m12 + m21) / s;
    q.z = 0.25f * s;
  }
  return q.Normalized();
}
}  // namespace

Vec3 Normalized(Vec3 v) {
  const float m = Magnitude(v);
  return m > 1e-12f ? v / m : Vec3{};
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
  const Vec3 d = target - current;
  const float dist = Magnitude(d);
  if (dist <= maxStep || dist == 0.0f) return target;
  return current + d / dist * maxStep;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const Vec3 n = snipnet::Normalized(axis);
  const float h = degrees * kDegToRad * 0.5f;
  const float s = std::sin(h);
  return {std::cos(h), n.x * s, n.y * s, n.z * s};
}

Quat Quat::FromEuler(Vec3 e) {
  const float hx = e.x * kDegToRad * 0.5f, hy = e.y * kDegToRad * 0.5f, hz = e.z * kDegToRad * 0.5f;
  const float sx = std::sin(hx), cx = std::cos(hx);
  const float sy = std::sin(hy), cy = std::cos(hy);
  const float sz = std::sin(hz), cz = std::cos(hz);
  // qy * qx * qz expanded.
  Quat q;
  q.w = cy * cx * cz + sy * sx * sz;
  q.x = cy * sx * cz + sy * cx * sz;
  q.y = sy * cx * cz - cy * sx * sz;
  q.z = cy * cx * sz - sy * sx * cz;
  return q;
}

Vec3 Quat::ToEuler() const {
  // Rotation matrix entries needed for the Ry*Rx*Rz decomposition.
  const float xx = x * x, yy = y * y, zz = z * z;
  const float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
  const float m00 = 1 - 2 * (yy + zz);
  const float m01 = 2 * (xy - wz);
  const float m02 = 2 * (xz + wy);
  const float m12 = 2 * (yz - wx);
  const float m20 = 2 * (xz - wy);
  const float m21 = 2 * (yz + wx);
  const float m22 = 1 - 2 * (xx + yy);
  // Pitch from its sine and cosine: asin alone loses precision near straight up or down.
  const float cosPitch = std::hypot(m02, m22);
  const float ex = std::atan2(-m12, cosPitch);
  float ey, ez;
  if (cosPitch > kGimbalCosine) {
    ey = std::atan2(m02, m22);
    // Roll from what remains once the yaw is undone (first row of Rx*Rz), so the
    // three angles rebuild the rotation even where yaw and roll are ill-conditioned.
    const float sy = std::sin(ey), cy = std::cos(ey);
    ez = std::atan2(sy * m21 - cy * m01, cy * m00 - sy * m20);
  } else {  // looking straight up or down: put the whole turn into yaw
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = snipnet::Normalized(forward);
  if (SqrMagnitude(f) == 0) return Identity();
  Vec3 r = Cross(up, f);
  if (SqrMagnitude(r) < 1e-12f) {
    // Forward parallel to the hint: choose a yaw-free right axis.
    r = Cross(Vec3{0, 0, f.y > 0 ? -1.0f : 1.0f}, f);
    if (SqrMagnitude(r) < 1e-12f) r = {1, 0, 0};
  }
  r = snipnet::Normalized(r);
  const Vec3 u = Cross(f, r);
  return FromBasis(r, u, f);
}

Quat Quat::FromTo(Vec3 from, Vec3 to) {
  const Vec3 a = snipnet::Normalized(from), b = snipnet::Normalized(to);
  if (SqrMagnitude(a) == 0 || SqrMagnitude(b) == 0) return Identity();
  const Vec3 c = Cross(a, b);
  const float sinAngle = Magnitude(c);
  const float cosAngle = Dot(a, b);
  if (sinAngle < 1e-6f) {
    if (cosAngle > 0) return Identity();
    // A half turn about any axis square to `a`; world z when `a` lies in the xy plane.
    const Vec3 axis = std::fabs(a.z) < 1e-6f
                          ? Vec3{0, 0, 1}
                          : snipnet::Normalized(Cross(a, std::fabs(a.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0}));
    return {0, axis.x, axis.y, axis.z};
  }
  // The angle from atan2 stays exact for nearly parallel and nearly opposite vectors.
  const float half = 0.5f * std::atan2(sinAngle, cosAngle);
  const Vec3 axis = c / sinAngle * std::sin(half);
  return {std::cos(half), axis.x, axis.y, axis.z};
}

Quat Quat::operator*(Quat o) const {
  return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::Rotate(Vec3 v) const {
  const Vec3 u{x, y, z};
  const Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

Quat Quat::Normalized() const {
  const float m = std::sqrt(w * w + x * x + y * y + z * z);
  return m > 0 ? Quat{w / m, x / m, y / m, z / m} : Identity();
}

}  // namespace snipnet
