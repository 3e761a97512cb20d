// Instance data of the mesh renderers, through the draw list: world matrices and grouping.
#include "backends/gl/mesh_instances.h"

#include "backends/desktop/desktop_test_support.h"

namespace snipnet::test {
namespace {

// Checks the matrices built for meshes, then the instance lists gathered from a scene. Apply
// multiplies a point by a column-major matrix with the translation in elements 12 to 14, and
// leaves out the bottom row, which the first test checks by itself. The second test builds a
// scene, has the engine fill a draw list, and has MeshInstances split it into flats and solids.
// Those two steps must be repeated, in that order, before a change in the scene can be seen.
Vec3 Apply(const float m[16], Vec3 p) {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

TEST(MeshInstances, ModelMatrixScalesThenRotatesThenMoves) {
  struct Case {
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
  };
  // Scaling before or after turning differs only when the scale is uneven, so the last two cases
  // are the ones that pin down that order.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{1, -2, 3}, {0, 0, 90}, {1, 1, 1}},
      {{0.5f, 0, -4}, {30, 45, 60}, {0.2f, 3, 0.2f}},
      {{-3, 1, 9}, {270, 10, 200}, {2, 0.5f, 1.5f}},
  };
  const Vec3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -0.7f, 0.2f}};
  for (const Case& c : cases) {
    const Quat q = Quat::FromEuler(c.euler);
    float m[16];
    ComposeModelMatrix(c.position, q, c.scale, m);
    for (const Vec3 p : probes) {
      const Vec3 want = q.Rotate(Scale(c.scale, p)) + c.position;
      const Vec3 got = Apply(m, p);
      EXPECT_NEAR(got.x, want.x, 1e-5f);
      EXPECT_NEAR(got.y, want.y, 1e-5f);
      EXPECT_NEAR(got.z, want.z, 1e-5f);
    }
    EXPECT_EQ(m[3], 0);
    EXPECT_EQ(m[7], 0);
    EXPECT_EQ(m[11], 0);
    EXPECT_EQ(m[15], 1);
  }
}

TEST(MeshInstances, FlatShapesKeepTheirOrderAndSolidsComeFarthestFirst) {
  EngineHost engine(MemoryServices());
  auto a = std::make_shared<Material>("a", Color{1, 0, 0, 1});
  auto b = std::make_shared<Material>("b", Color{0, 0, 1, 0.5f});
  GameObject& off = engine.AddRoot(engine.NewObject("off"));
  off.SetActive(false);
  GameObject& parent = engine.AddRoot(engine.NewObject("parent"));
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalScale({2, 2, 2});
  // Each root mesh has its own y, which later identifies it as model[13]. Of the eight meshes six
  // are collected: the one under the inactive parent and the one without a material drop out.
  AddMesh(engine, nullptr, MeshKind::Rod, b, {0, 1, 2});
  AddMesh(engine, &parent, MeshKind::Sphere, a, {1, 0, 0});
  AddMesh(engine, nullptr, MeshKind::Disc, b, {0, 2, 0});
  AddMesh(engine, &off, MeshKind::Rod, a, {0, 3, 0});
  AddMesh(engine, nullptr, MeshKind::Sphere, a, {0, 4, 5});
  AddMesh(engine, nullptr, MeshKind::Sphere, nullptr, {0, 5, 0});
  AddMesh(engine, nullptr, MeshKind::Ring, a, {0, 6, 9});
  AddMesh(engine, nullptr, MeshKind::Rod, a, {0, 7, 2});

  DrawList list;
  MeshInstances instances;
  engine.FillDrawList(list);
  instances.Collect(list.meshes);
  ASSERT_EQ(instances.flats().size(), 2u);
  ASSERT_EQ(instances.solids().size(), 4u);
  EXPECT_EQ(instances.size(), 6u);
  EXPECT_EQ(instances.flats()[0].model[13], 2);
  EXPECT_EQ(instances.flats()[0].kind, float(MeshKind::Disc));
  EXPECT_EQ(instances.flats()[1].model[13], 6);
  EXPECT_EQ(instances.flats()[1].kind, float(MeshKind::Ring));
  // Farthest first; at the same depth the renderers' order holds.
  const float wantY[] = {4, 1, 7, 0};
  // The depths are z 5, 2, 2 and 0. The rods at y 1 and 7 tie at z 2 and stay in the order they
  // were added, so the sort has to be stable.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(instances.solids()[i].model[13], wantY[i]) << i;
  EXPECT_EQ(instances.solids()[3].kind, float(MeshKind::Sphere));
  EXPECT_EQ(instances.solids()[3].model[12], 12);  // parent at x 10, scaled by 2
  EXPECT_EQ(instances.solids()[3].model[0], 2);
  EXPECT_EQ(instances.solids()[1].kind, float(MeshKind::Rod));
  EXPECT_EQ(instances.solids()[1].color[2], 1);
  EXPECT_EQ(instances.solids()[1].color[3], 0.5f);

  // A recoloured material shows in the next collection.
  a->color = {0, 1, 0, 1};
  engine.FillDrawList(list);
  instances.Collect(list.meshes);
  // The farthest solid, the sphere at y 4, uses material a, whose green was 0 before.
  EXPECT_EQ(instances.solids()[0].color[1], 1);
}

}  // namespace
}  // namespace snipnet::test
