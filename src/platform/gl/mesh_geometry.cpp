/*
 * Builds the built-in shapes as indexed triangle lists with outward normals. Each shape adds its
 * vertices through Add, then joins them by index through Triangle, which reads the stored
 * positions and normals to settle the winding. Vertices therefore have to exist before the
 * triangles that use them, but callers need not care about corner order. Fan serves both the disc
 * and the two caps of the rod.
 */
#include "platform/gl/mesh_geometry.h"

#include <cmath>
#include <utility>

namespace snipnet {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kRoundSegments = 32;  // around spheres, rods and discs
constexpr int kSphereRings = 16;

void Add(MeshGeometry& g, Vec3 p, Vec3 n) {
  g.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
}

Vec3 PositionOf(const MeshGeometry& g, size_t i) {
  const float* p = g.vertices[i].position;
  return {p[0], p[1], p[2]};
}
Vec3 NormalOf(const MeshGeometry& g, size_t i) {
  const float* n = g.vertices[i].normal;
  return {n[0], n[1], n[2]};
}

// Winds every triangle so that its outside is the GL front face: seen from
// the viewer (x right, y up, looking along +z) front faces turn counter-
// clockwise, which makes Cross(b - a, c - a) point against the outward normal.
void Triangle(MeshGeometry& g, size_t a, size_t b, size_t c) {
  const Vec3 pa = PositionOf(g, a);
  const Vec3 outward = NormalOf(g, a) + NormalOf(g, b) + NormalOf(g, c);
  // A positive product means the corners turn the wrong way for this outside, and swapping two of
  // them reverses the turn.
  if (Dot(Cross(PositionOf(g, b) - pa, PositionOf(g, c) - pa), outward) > 0) std::swap(b, c);
  // Indices are 16 bits wide; the largest shape, the sphere, has 17 * 33 = 561 vertices, well
  // within range.
  g.indices.push_back(uint16_t(a));
  g.indices.push_back(uint16_t(b));
  g.indices.push_back(uint16_t(c));
}

MeshGeometry Sphere() {
  MeshGeometry g;
  for (int ring = 0; ring <= kSphereRings; ++ring) {
    const float polar = kPi * float(ring) / kSphereRings;  // from +y down to -y
    // The last segment repeats the first one's position, so the strip closes without wrapping
    // indices.
    for (int seg = 0; seg <= kRoundSegments; ++seg) {
      const float azimuth = 2 * kPi * float(seg) / kRoundSegments;
      const Vec3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                   std::sin(polar) * std::sin(azimuth)};
      Add(g, n * 0.5f, n);
    }
  }
  const size_t row = kRoundSegments + 1;
  for (int ring = 0; ring < kSphereRings; ++ring)
    for (int seg = 0; seg < kRoundSegments; ++seg) {
      // Vertex b lies one ring below a: ring 1, segment 2 gives a = 35 and b = 68. At the poles
      // one triangle of each pair shrinks to practically nothing.
      const size_t a = ring * row + seg, b = a + row;
      Triangle(g, a, b, a + 1);
      Triangle(g, a + 1, b, b + 1);
    }
  return g;
}

// A disc of the given radius facing `normal`, lying at `center`, in the plane
// spanned by the two axes.
void Fan(MeshGeometry& g, Vec3 center, Vec3 axisA, Vec3 axisB, Vec3 normal, float radius) {
  // Taken before anything is added, so a fan can be appended to a mesh that already has vertices.
  const size_t hub = g.vertices.size();
  Add(g, center, normal);
  for (int seg = 0; seg <= kRoundSegments; ++seg) {
    const float a = 2 * kPi * float(seg) / kRoundSegments;
    Add(g, center + axisA * (std::cos(a) * radius) + axisB * (std::sin(a) * radius), normal);
  }
  for (int seg = 0; seg < kRoundSegments; ++seg) Triangle(g, hub, hub + 1 + seg, hub + 2 + seg);
}

MeshGeometry Rod() {
  MeshGeometry g;
  for (int seg = 0; seg <= kRoundSegments; ++seg) {
    const float a = 2 * kPi * float(seg) / kRoundSegments;
    const Vec3 n{std::cos(a), 0, std::sin(a)};
    // Each step adds a bottom and a top vertex, so even indices are at the bottom and odd ones at
    // the top.
    Add(g, Vec3{n.x * 0.5f, -1, n.z * 0.5f}, n);
    Add(g, Vec3{n.x * 0.5f, 1, n.z * 0.5f}, n);
  }
  for (int seg = 0; seg < kRoundSegments; ++seg) {
    const size_t a = 2 * seg;
    Triangle(g, a, a + 1, a + 2);
    Triangle(g, a + 2, a + 1, a + 3);
  }
  // The caps get vertices of their own because their normals point along y, while those of the
  // side point outward; sharing them would round off the shading at the rim.
  Fan(g, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.5f);
  Fan(g, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, 0.5f);
  return g;
}

MeshGeometry Disc() {
  MeshGeometry g;
  Fan(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 0.5f);
  return g;
}

MeshGeometry Ring() {
  constexpr int kSegments = 48;
  constexpr float kInner = 0.34f, kOuter = 0.5f;
  MeshGeometry g;
  const Vec3 n{0, 0, -1};
  for (int i = 0; i <= kSegments; ++i) {
    const float a = 6.28318530718f * float(i) / kSegments;
    const float c = std::cos(a), s = std::sin(a);
    Add(g, {c * kInner, s * kInner, 0}, n);
    Add(g, {c * kOuter, s * kOuter, 0}, n);
  }
  for (int i = 0; i < kSegments; ++i) {
    // Inner vertices are even and outer ones odd; 49 pairs make 96 triangles.
    const size_t a = 2 * size_t(i);
    Triangle(g, a, a + 1, a + 2);
    Triangle(g, a + 2, a + 1, a + 3);
  }
  return g;
}

MeshGeometry Quad() {
  MeshGeometry g;
  const Vec3 n{0, 0, -1};
  Add(g, {-0.5f, -0.5f, 0}, n);
  Add(g, {0.5f, -0.5f, 0}, n);
  Add(g, {0.5f, 0.5f, 0}, n);
  Add(g, {-0.5f, 0.5f, 0}, n);
  Triangle(g, 0, 1, 2);
  Triangle(g, 0, 2, 3);
  return g;
}

}  // namespace

MeshGeometry BuildMeshGeometry(MeshKind kind) {
  switch (kind) {
    case MeshKind::Sphere: return Sphere();
    case MeshKind::Rod: return Rod();
    case MeshKind::Disc: return Disc();
    case MeshKind::Quad: return Quad();
    case MeshKind::Ring: return Ring();
  }
  // A value outside the enum yields an empty mesh.
  return {};
}

}  // namespace snipnet
