// The frame update: segments laid between their nodes, nodes drifting
// toward their targets inside the box.
#include <gtest/gtest.h>

#include "playfield_fixture.h"

namespace snipnet::testing {
namespace {

// Two drifting nodes at speed 75 and one segment between them.
constexpr const char* kPair = R"({
  "speedGraph": 75,
  "nodes": [{"position": [-1, 0.5, 0]}, {"position": [1.5, -1, 2]}],
  "segments": [[0, 1]]
})";

// Each axis is checked on its own against the tolerance, with expectations that let the test go
// on, so one failure still reports the other axes.
void ExpectNear(Vec3 a, Vec3 b, float tolerance, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The turn a segment should get: aimed at B with world up, then its Euler
// angles read back, offset by `rot` and written again.
Quat LaidTurn(Engine& engine, Vec3 middle, Vec3 b, Vec3 rot) {
  auto probe = engine.NewObject("reference");
  // The position has to be set before LookAt, because the aim runs from where the probe stands to
  // `b`.
  probe->setPosition(middle);
  probe->LookAt(b, {0, 1, 0});
  // The offset is added angle by angle to the Euler angles read back, which is not the same as
  // multiplying by a second rotation once more than one axis is involved.
  probe->setLocalEulerAngles(probe->localEulerAngles() + rot);
  return probe->localRotation();
}

TEST(PlayfieldMotionTest, EverySegmentIsLaidBetweenItsNodesAndShownOnceLaid) {
  // The second case has an offset on all three axes, so a layout that ignored `rot` and hard-coded
  // the quarter turn would fail here.
  struct Case {
    const char* name;
    Vec3 rot;
  } cases[] = {{"the default quarter turn", {90, 0, 0}}, {"an offset on every axis", {30, 45, 10}}};
  for (const auto& c : cases) {
    PlayfieldScene scene;
    Lines& l = *scene.lines;
    l.rot = c.rot;
    // Splitting segment 1 replaces the object at index 1 and appends index 5, so the loop below
    // sees old and fresh segments. A split also sets the time scale back to 1, so game time can
    // only be stopped after it.
    l.ReBuildLine(1);
    EXPECT_FALSE(l.lines[5]->activeSelf()) << c.name << ": a fresh clone waits to be laid";
    // The new node drifts; with game time stopped the nodes hold still around the laying.
    scene.engine.time().setTimeScale(0);
    scene.Frames(1);
    for (size_t i = 0; i < l.lines.size(); ++i) {
      const GameObject& segment = *l.lines[i];
      // The pair is stored as two floats in a Vec2, hence the casts to node indices.
      const Vec3 a = scene.NodePosition(int(l.lineRendererIds[i].x));
      const Vec3 b = scene.NodePosition(int(l.lineRendererIds[i].y));
      const std::string what = std::string(c.name) + ", segment " + std::to_string(i);
      EXPECT_TRUE(segment.activeSelf()) << what;
      ExpectNear(segment.position(), (a + b) / 2, 1e-5f, what + " position");
      EXPECT_FLOAT_EQ(segment.localScale().x, 1) << what;
      // Half the distance less 0.05: nodes 3 apart give a y scale of 1.45.
      EXPECT_FLOAT_EQ(segment.localScale().y, Distance(a, b) * 0.5f - 0.05f) << what;
      EXPECT_FLOAT_EQ(segment.localScale().z, 1) << what;
      const Quat expected = LaidTurn(scene.engine, (a + b) / 2, b, c.rot);
      // Turns are compared by where they send the three axes, since a quaternion and its negative
      // are the same turn but differ in every component.
      for (const Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
        ExpectNear(segment.rotation().Rotate(axis), expected.Rotate(axis), 1e-4f, what + " turn");
    }
  }
}

// Directions where an aim is easy to get wrong: straight up and down (no yaw
// to speak of), facing away (yaw near a half turn), and close to those.
TEST(PlayfieldMotionTest, SegmentsAreTurnedAsAimingAndOffsettingWouldInEveryDirection) {
  const Vec3 directions[] = {{0, 3, 0},      {0, -3, 0},        {0, 0, 3},       {0, 0, -3},
                             {1e-4f, 3, 0},  {0, -3, -1e-4f},   {1e-4f, 0, -3},  {-1e-4f, 0, -3},
                             {2, -1, -2.5f}, {-0.5f, 2, -0.2f}, {3, 0, 0},       {-3, 0.01f, 0}};
  // The last offset goes beyond 90 and 180 degrees, so the sum of angles leaves the range in which
  // Euler angles are normally read back.
  const Vec3 rots[] = {{90, 0, 0}, {30, 45, 10}, {-120, 200, 75}};
  for (const Vec3 rot : rots) {
    for (const Vec3 d : directions) {
      PlayfieldScene scene;
      Lines& l = *scene.lines;
      l.rot = rot;
      scene.engine.time().setTimeScale(0);
      const Vec3 a = scene.NodePosition(0);
      // The node is moved by hand while game time stands still, so the direction under test is
      // still `d` when the frame lays the segment.
      l.gameGraphs[1]->setPosition(a + d);  // segment 2 joins nodes 0 and 1
      scene.Frames(1);
      const Vec3 b = scene.NodePosition(1);
      const Quat expected = LaidTurn(scene.engine, (a + b) / 2, b, rot);
      const GameObject& segment = *l.lines[2];
      const std::string what = "direction (" + std::to_string(d.x) + ", " + std::to_string(d.y) + ", " +
                               std::to_string(d.z) + "), rot (" + std::to_string(rot.x) + ", " +
                               std::to_string(rot.y) + ", " + std::to_string(rot.z) + ")";
      // For the nearly vertical directions the yaw comes from an offset of only 1e-4, where float
      // rounding weighs more, so the tolerance is wider than in the test above.
      for (const Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
        ExpectNear(segment.rotation().Rotate(axis), expected.Rotate(axis), 1e-3f, what);
      // The length is checked apart from the axes, because a turn assembled from several products
      // can drift away from unit length.
      const Quat q = segment.localRotation();
      EXPECT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1, 1e-5f) << what << ": a unit turn";
    }
  }
}

TEST(PlayfieldMotionTest, TheDefaultTurnLaysTheRodsLengthAlongTheSegment) {
  // No frame is run in this test: the segments must already be laid when the scene has been
  // constructed.
  PlayfieldScene scene;
  const Lines& l = *scene.lines;
  for (size_t i = 0; i < l.lines.size(); ++i) {
    const Vec3 a = scene.NodePosition(int(l.lineRendererIds[i].x));
    const Vec3 b = scene.NodePosition(int(l.lineRendererIds[i].y));
    const Vec3 along = l.lines[i]->rotation().Rotate({0, 1, 0});
    // The absolute value accepts the local y axis pointing at either node; only its line matters.
    EXPECT_NEAR(std::fabs(Dot(along, Normalized(b - a))), 1, 1e-5f) << i;
  }
}

TEST(PlayfieldMotionTest, SegmentsFollowTheirNodesEvenWithGameTimeStopped) {
  PlayfieldScene scene;
  scene.engine.time().setTimeScale(0);
  GameObject& node = *scene.lines->gameGraphs[0];
  node.setPosition({0.5f, 0.5f, 0});
  scene.Frames(1);
  const GameObject& top = *scene.lines->lines[2];  // nodes 0 and 1
  // The moved node's position is written out as a literal, so the check does not depend on what
  // the frame did to that node.
  ExpectNear(top.position(), (Vec3{0.5f, 0.5f, 0} + scene.NodePosition(1)) / 2, 1e-5f, "laid at time scale 0");
  EXPECT_EQ(node.position(), (Vec3{0.5f, 0.5f, 0})) << "a still node stays put";
}

TEST(PlayfieldMotionTest, CoincidingNodesLeaveTheSegmentUnturnedAndFinite) {
  PlayfieldScene scene;
  const Quat before = scene.lines->lines[2]->localRotation();
  // With both nodes in one place the direction between them has zero length, and normalizing it
  // would divide by zero.
  scene.lines->gameGraphs[1]->setPosition(scene.NodePosition(0));
  scene.Frames(3);
  const Quat after = scene.lines->lines[2]->localRotation();
  // Exact equality covers both claims at once: a changed turn differs, and a NaN is not equal even
  // to itself.
  EXPECT_EQ(std::make_tuple(after.w, after.x, after.y, after.z), std::make_tuple(before.w, before.x, before.y, before.z));
}

TEST(PlayfieldMotionTest, NodesDriftAtTheFixedStepTimesSpeedPlusATenthOfTheScore) {
  struct Case {
    int score;
    // The speed is (75 + score / 10) * 0.02, so 1.5 units per second at score 0 and 1.7 at score
    // 100.
    float unitsPerSecond;
  } cases[] = {{0, 75 * 0.02f}, {100, 85 * 0.02f}};
  for (const auto& c : cases) {
    PlayfieldScene scene(kPair);
    scene.score = c.score;  // read through the report table every frame
    Graph& g = *scene.lines->gameGraphs[0]->Get<Graph>();
    // The target lies about 10 units away, while 30 frames cover only 0.75 or 0.85. Reaching it
    // would draw a new target and bend the path.
    g.target = {2.5f, 4.5f, 8.5f};  // far enough not to be reached
    const Vec3 start = scene.NodePosition(0);
    scene.Frames(30);
    EXPECT_NEAR(Distance(scene.NodePosition(0), start), c.unitsPerSecond * 30 * float(kFrame), 1e-4f)
        << "score " << c.score;
    // The distance alone would also fit a drift in a wrong direction; this dot product ties the
    // path to the target.
    EXPECT_NEAR(Dot(Normalized(scene.NodePosition(0) - start), Normalized(g.target - start)), 1, 1e-5f);
  }
}

TEST(PlayfieldMotionTest, NodesStandStillAndKeepTheirTargetWhileGameTimeIsStopped) {
  PlayfieldScene scene(kPair);
  Graph& g = *scene.lines->gameGraphs[0]->Get<Graph>();
  g.target = g.gameObject().position();  // would draw a new target if time ran
  scene.engine.time().setTimeScale(0);
  const Vec3 start = scene.NodePosition(0);
  scene.Frames(20);
  // No tolerance here: even a tiny step per frame would show after 20 frames.
  EXPECT_EQ(scene.NodePosition(0), start);
  EXPECT_EQ(g.target, start);
}

TEST(PlayfieldMotionTest, ANodeOnItsTargetDrawsANewOneInsideTheBoxAndMovesOnAtOnce) {
  PlayfieldScene scene(kPair);
  Graph& g = *scene.lines->gameGraphs[1]->Get<Graph>();
  const Vec3 start = scene.NodePosition(1);
  g.target = start;
  scene.Frames(1);
  // Both changes must come from the same frame: drawing a target may not cost the node a frame of
  // standing still.
  EXPECT_NE(g.target, start);
  EXPECT_NE(scene.NodePosition(1), start);
  const Vec3 box = scene.data->cubeBorders;
  // A single draw inside the box proves little, so the draw is forced 200 times by putting the
  // target back on the node before each frame.
  for (int i = 0; i < 200; ++i) {
    g.target = g.gameObject().position();
    scene.Frames(1);
    // The borders are half extents around the origin, so a coordinate may lie anywhere from -box
    // to +box.
    EXPECT_LE(std::fabs(g.target.x), box.x);
    EXPECT_LE(std::fabs(g.target.y), box.y);
    EXPECT_LE(std::fabs(g.target.z), box.z);
  }
}

TEST(PlayfieldMotionTest, ANodeLandsExactlyOnATargetWithinOneStep) {
  PlayfieldScene scene(kPair);
  Graph& g = *scene.lines->gameGraphs[0]->Get<Graph>();
  g.target = scene.NodePosition(0) + Vec3{0.01f, 0, 0};  // under one frame's step of 0.025
  scene.Frames(1);
  // Equality rules out overshooting, and also a new target drawn in the frame of arrival, since
  // `g.target` would then have moved away from the node.
  EXPECT_EQ(scene.NodePosition(0), g.target);
}

}  // namespace
}  // namespace snipnet::testing
