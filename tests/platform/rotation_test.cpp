/*
 * Checks the rotation arithmetic and the object calls built on it by turning known vectors and
 * looking at where they land. The first tests work on Quat alone: from Euler angles, back to them,
 * and from one direction to another. The aiming tests then set an object's rotation in an engine
 * and read it back in world space. Results are compared within tolerances, since the angles and
 * axes are floats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/scene_fixture.h"

namespace snipnet {
namespace {

using testing::MakeEngine;
using testing::MakeObject;
using testing::Near;

constexpr Vec3 kRight{1, 0, 0}, kUp{0, 1, 0}, kForward{0, 0, 1};

// Same rotation: both turn every basis vector to the same place.
::testing::AssertionResult SameRotation(Quat a, Quat b, float tolerance) {
  // A quaternion and its negative are the same rotation, so comparing components could fail on
  // equal turns. Three turned axes settle it.
  for (Vec3 axis : {kRight, kUp, kForward}) {
    auto r = Near(a.Rotate(axis), b.Rotate(axis), tolerance);
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

float AngleGap(float a, float b) { return std::fabs(std::fmod(a - b + 540.0f, 360.0f) - 180.0f); }

TEST(Euler, TurnsBasisVectorsAsYawThenPitchThenRoll) {
  struct Case {
    Vec3 euler, from, to;
  };
  const Case cases[] = {
      {{90, 0, 0}, kUp, kForward},   {{90, 0, 0}, kForward, -kUp},  {{0, 90, 0}, kForward, kRight},
      {{0, 90, 0}, kRight, -kForward}, {{0, 0, 90}, kRight, kUp},   {{0, 0, 90}, kUp, -kRight},
      // Ry * Rx * Rz: roll is applied first, yaw last.
      {{90, 90, 0}, kUp, kRight},    {{0, 90, 90}, kUp, kForward},  {{90, 0, 90}, kRight, kForward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector{c.euler.x, c.euler.y, c.euler.z}));
    EXPECT_TRUE(Near(Quat::FromEuler(c.euler).Rotate(c.from), c.to, 1e-6f));
  }
  // Quarter turns only swap axes, so a triple with three uneven angles is checked as well. The
  // rightmost factor acts first.
  const Vec3 e{25, -70, 160};
  EXPECT_TRUE(SameRotation(Quat::FromEuler(e),
                           Quat::AngleAxis(e.y, kUp) * Quat::AngleAxis(e.x, kRight) * Quat::AngleAxis(e.z, kForward),
                           1e-6f));
}

TEST(Euler, ReadsBackTheSameRotationWithEachAngleInZeroTo360) {
  struct Case {
    Vec3 set;
    std::optional<Vec3> readBack;  // when the triple read back is fixed
    float tolerance;
  };
  // Pitch past 90 is read back from the other side: 120, 30, 40 becomes 180 - 120 = 60, with 180
  // added to yaw and roll, giving 210 and 220. At pitch 90 the roll is taken from the yaw, 30 - 20
  // = 10; at 270 it is added, 30 + 20 = 50.
  const Case cases[] = {
      {{0, 0, 0}, Vec3{0, 0, 0}, 1e-5f},
      {{10, 20, 30}, Vec3{10, 20, 30}, 1e-5f},
      {{45, 300, 359}, Vec3{45, 300, 359}, 1e-5f},
      {{80, 190, 5}, Vec3{80, 190, 5}, 1e-5f},
      {{275, 10, 200}, Vec3{275, 10, 200}, 1e-5f},
      {{0, 359.5f, 0}, Vec3{0, 359.5f, 0}, 1e-5f},
      // Outside the ranges of a read back triple: pitch beyond 90, negative, over 360.
      {{120, 30, 40}, Vec3{60, 210, 220}, 1e-5f},
      {{-30, -45, 370}, Vec3{330, 315, 10}, 1e-5f},
      {{720, -720, 1080}, Vec3{0, 0, 0}, 1e-5f},
      {{180, 0, 0}, Vec3{0, 180, 180}, 1e-5f},
      // Straight up or down: the roll folds into the yaw.
      {{90, 30, 20}, Vec3{90, 10, 0}, 1e-4f},
      {{270, 30, 20}, Vec3{270, 50, 0}, 1e-4f},
      {{-90, 200, 0}, Vec3{270, 200, 0}, 1e-4f},
      // Within a tenth of a degree of straight up or down, still the same rotation.
      {{89.9f, 30, 20}, std::nullopt, 2e-4f},
      {{89.95f, 30, 20}, std::nullopt, 2e-4f},
      {{270.04f, 140, 75}, std::nullopt, 2e-4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector{c.set.x, c.set.y, c.set.z}));
    const Vec3 e = Quat::FromEuler(c.set).ToEuler();
    for (float angle : {e.x, e.y, e.z}) {
      EXPECT_GE(angle, 0.0f);
      // The bound is strict because adding 360 to a tiny negative angle such as -1e-6 rounds to
      // exactly 360 in float.
      EXPECT_LT(angle, 360.0f);
    }
    EXPECT_TRUE(SameRotation(Quat::FromEuler(e), Quat::FromEuler(c.set), c.tolerance));
    // Close to straight up or down, yaw and roll can trade large amounts for almost no change in
    // rotation, so those cases fix no triple and rely on the comparison above.
    if (c.readBack) {
      EXPECT_LT(AngleGap(e.x, c.readBack->x), 0.01f) << e.x;
      EXPECT_LT(AngleGap(e.y, c.readBack->y), 0.01f) << e.y;
      EXPECT_LT(AngleGap(e.z, c.readBack->z), 0.01f) << e.z;
    }
  }
}

TEST(FromTo, TurnsTheShortestWayOntoTheTarget) {
  struct Case {
    Vec3 from, to;
  };
  // Exactly opposite vectors have a zero cross product, which gives no axis to turn about, and
  // nearly opposite ones give a very short one. Some pairs are not of unit length, as FromTo is
  // handed them unnormalised.
  const Case cases[] = {{{0, 1, 0}, {1, 0, 0}},          {{0, 1, 0}, {0, -1, 0}},
                        {{0, 1, 1}, {0, -1, -1}},        {{0, 0, 2}, {0, 0, -1}},
                        {{0, 1, 0}, {0.0005f, 1, 0}},    {{0, 1, 0}, {0.0005f, -1, 0}},
                        {{0.3f, -0.2f, 0.9f}, {-0.3f, 0.2f, -0.899f}}, {{1, 2, 3}, {-2, 0.5f, 1}}};
  for (const Case& c : cases) {
    const Vec3 a = Normalized(c.from), b = Normalized(c.to);
    SCOPED_TRACE(::testing::PrintToString(std::vector{a.x, a.y, a.z, b.x, b.y, b.z}));
    const Quat q = Quat::FromTo(c.from, c.to);
    EXPECT_TRUE(Near(q.Rotate(a), b, 1e-5f));
    // Shortest: the turn is exactly the angle between the two.
    const double angle = std::atan2(double(Magnitude(Cross(a, b))), double(Dot(a, b)));
    // The w of a unit quaternion is the cosine of half its turn: 0.707 for the quarter turn from
    // up to right, 0 for a half turn. Its sign is dropped because both signs mean the same
    // rotation.
    EXPECT_NEAR(std::fabs(q.w), std::cos(angle / 2), 1e-6);
  }
}

// The segments' rule: aim at the far end, then add 90 to x, and the local y
// axis lies along the line, whichever way it points.
TEST(Aim, AddingNinetyToXAfterAimingLaysLocalYAlongTheLine) {
  const Vec3 directions[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0},  {-1, 0, 0},        {0, 0, 1},
                             {0, 0, -1}, {1, 1, 0}, {-3, 2, 1}, {2, -1, -2},       {0.001f, 1, 0},
                             {0, -1, 0.0005f},      {-1, -0.2f, 0}, {0.5f, 0.5f, -0.0001f},
                             {0.0003f, 1, 0.0004f}, {-0.0002f, -1, 0}};
  const Vec3 a{1, 2, 3};
  for (Vec3 direction : directions) {
    const Vec3 d = Normalized(direction);
    SCOPED_TRACE(::testing::PrintToString(std::vector{d.x, d.y, d.z}));
    auto engine = MakeEngine();
    GameObject& rod = MakeObject(*engine, "Rod");
    rod.setPosition(a);
    rod.LookAt(a + d * 2.5f, kUp);
    EXPECT_TRUE(Near(rod.rotation().Rotate(kForward), d, 1e-5f)) << "local z aims at the target";
    // Close to vertical the up vector is nearly parallel to the aim and hardly fixes the roll, so
    // a level local x is not asked for there.
    if (std::fabs(d.y) < 0.99f) {
      EXPECT_NEAR(rod.rotation().Rotate(kRight).y, 0, 1e-5f) << "aiming does not roll";
    }
    // This works because aiming leaves no roll: the added 90 is then a turn about local x, which
    // carries local y to where local z pointed. Aimed straight up, the pitch goes from 270 to 360
    // and local y points up.
    rod.setLocalEulerAngles(rod.localEulerAngles() + Vec3{90, 0, 0});
    // Near straight up or down, float angles cannot do better than about 4e-4 rad.
    EXPECT_TRUE(Near(rod.rotation().Rotate(kUp), d, 4e-4f));
  }
}

TEST(Aim, SetUpTurnsLocalYAndKeepsLocalZForDirectionsInThePlane) {
  struct Case {
    Vec3 direction;
    bool inPlane;
  };
  // A direction with z = 0 can be reached by turning about the z axis alone. For straight down
  // this rules out a half turn about x, which would also bring y down but reverse z. Directions
  // with a z part cannot keep local z, as it must stay at right angles to local y.
  const Case cases[] = {{{1, 0, 0}, true},        {{0, -1, 0}, true},     {{-1, -1, 0}, true},
                        {{0.3f, 0.9f, 0}, true},  {{-1, 0.001f, 0}, true}, {{0, 1, 0}, true},
                        {{-0.001f, -1, 0}, true}, {{0.001f, 1, 0}, true},  {{0, 0.5f, 0.5f}, false}, {{1, 0, -1}, false}};
  for (const Case& c : cases) {
    const Vec3 d = Normalized(c.direction);
    SCOPED_TRACE(::testing::PrintToString(std::vector{d.x, d.y, d.z}));
    auto engine = MakeEngine();
    GameObject& parent = MakeObject(*engine, "Parent");
    // The direction given to setUp is in world space. Were it taken as local, this turned parent
    // would put the result 30 degrees off.
    parent.setLocalEulerAngles({0, 0, 30});
    GameObject& rod = MakeObject(*engine, "Rod", &parent);
    rod.setUp(d);
    EXPECT_TRUE(Near(rod.rotation().Rotate(kUp), d, 1e-5f));
    if (c.inPlane) {
      EXPECT_TRUE(Near(rod.rotation().Rotate(kForward), kForward, 1e-5f));
    }
  }
}

}  // namespace
}  // namespace snipnet
