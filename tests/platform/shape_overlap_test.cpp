/*
 * Tests the box against capsule overlap with an independent, slower measurement. For random boxes
 * and segments it samples the squared distance along the segment, then builds capsules whose
 * radius is slightly above or below the smallest distance found and expects a touch or a miss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics_shapes.h"
#include "platform/scene_fixture.h"

namespace snipnet {
namespace {

using testing::MakeEngine;
using testing::MakeObject;

// Turns the point into the box's own frame, then sums the squares of how far it lies beyond each
// half extent. With half extents of 1, the point (1.5, 0.2, 0) gives 0.5, 0 and 0, so 0.25. A
// point inside gives exactly 0.
float SqrDistToBox(const WorldVolume& box, Vec3 p) {
  const Vec3 l = box.rotation.Inverse().Rotate(p - box.center);
  auto axis = [](float v, float h) { return std::max(std::fabs(v) - h, 0.0f); };
  const float x = axis(l.x, box.halfExtents.x), y = axis(l.y, box.halfExtents.y), z = axis(l.z, box.halfExtents.z);
  return x * x + y * y + z * z;
}

WorldVolume CapsuleBetween(Vec3 a, Vec3 b, float radius) {
  WorldVolume w;
  w.shape = VolumeShape::Capsule;
  w.p0 = a;
  w.p1 = b;
  w.center = (a + b) * 0.5f;
  w.radius = radius;
  const Vec3 r{radius, radius, radius};
  // The ends may come in either order, so both bounds compare them, then grow by the radius: ends
  // at x 0 and 2 with radius 0.5 span -0.5 to 2.5.
  w.aabbMin = Vec3{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)} - r;
  w.aabbMax = Vec3{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)} + r;
  return w;
}

// Box against capsule, checked against the distance found by sampling the
// capsule's segment densely: a little more than that distance must touch, a
// little less (allowing for the sampling step) must not.
TEST(ShapeOverlap, BoxAgainstCapsuleMatchesADenselySampledDistance) {
  auto engine = MakeEngine();
  Random& random = engine->random();
  GameObject& boxObject = MakeObject(*engine, "Box");
  auto& box = boxObject.Add<TriggerVolume>(VolumeShape::Box);
  constexpr int kSamples = 20000;
  int touchingCases = 0;
  for (int c = 0; c < 300; ++c) {
    boxObject.setPosition({random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)});
    boxObject.setLocalEulerAngles({random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)});
    box.size = {random.Range(0.05f, 2.0f), random.Range(0.05f, 2.0f), random.Range(0.05f, 2.0f)};
    const WorldVolume bw = Snapshot(box);
    const Vec3 a{random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f)};
    // Some segments short, some parallel to a box face.
    Vec3 b = c % 3 == 0 ? a + Vec3{random.Range(-0.2f, 0.2f), random.Range(-0.2f, 0.2f), 0}
                        : Vec3{random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f)};
    // Replaces either choice above with a segment along the box's own x axis, where many points
    // can be equally near.
    if (c % 7 == 0) b = a + bw.rotation.Rotate({random.Range(-3.0f, 3.0f), 0, 0});
    float sampled = SqrDistToBox(bw, a);
    for (int i = 1; i <= kSamples; ++i) sampled = std::min(sampled, SqrDistToBox(bw, a + (b - a) * (float(i) / kSamples)));
    const float distance = std::sqrt(sampled);
    // The nearest point of the segment is less than one step from a sample, so the true distance
    // lies between distance - step and distance, apart from rounding. A segment 6 long has a step
    // of 0.0003.
    const float step = Distance(a, b) / kSamples;
    SCOPED_TRACE(::testing::Message() << "case " << c << ", sampled distance " << distance);
    EXPECT_TRUE(Overlaps(bw, CapsuleBetween(a, b, distance + 1e-3f)));
    // Needs a positive radius, so segments that meet or almost meet the box get the touching check
    // alone.
    if (distance - step - 1e-3f > 0) {
      EXPECT_FALSE(Overlaps(bw, CapsuleBetween(a, b, distance - step - 1e-3f)));
    }
    if (distance == 0) ++touchingCases;
  }
  EXPECT_GT(touchingCases, 10) << "the cases include segments through the box";
}

}  // namespace
}  // namespace snipnet
