#pragma once
// Small vector, colour and rotation maths used by the engine and the game.
// Conventions: left-handed world (x right, y up, z away), Euler angles in
// degrees with rotation = Ry(y) * Rx(x) * Rz(z), read back in [0, 360).
#include <cmath>
#include <limits>

namespace snipnet {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr float SqrMagnitude(Vec3 v) { return Dot(v, v); }
inline float Magnitude(Vec3 v) { return std::sqrt(Dot(v, v)); }
inline float Distance(Vec3 a, Vec3 b) { return Magnitude(a - b); }
inline float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// a + b, held at the int limits instead of wrapping: counters and stored
// values near the limit stay there.
constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
Vec3 Normalized(Vec3 v);  // zero vector stays zero
// Moves `current` toward `target` by at most `maxStep`, landing exactly on it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

struct Quat {
  float w = 1, x = 0, y = 0, z = 0;
  static Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat FromEuler(Vec3 degrees);  // Ry * Rx * Rz
  // Roll-free rotation whose local z is `forward`, local y as close to `up` as possible.
  static Quat LookRotation(Vec3 forward, Vec3 up);
  // Shortest rotation taking `from` onto `to`; opposite vectors turn about world z when possible.
  static Quat FromTo(Vec3 from, Vec3 to);
  Vec3 ToEuler() const;  // degrees, each in [0, 360)
  Quat operator*(Quat o) const;
  Vec3 Rotate(Vec3 v) const;
  Quat Inverse() const { return {w, -x, -y, -z}; }
  Quat Normalized() const;
};

}  // namespace snipnet
