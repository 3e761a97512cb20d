// Instance data of the mesh renderers: world matrices and grouping.
#include "platform/gl/mesh_instances.h"

#include "desktop_test_support.h"

namespace snipnet::test {
namespace {

// The matrix is column-major: m[0..2], m[4..6] and m[8..10] are the images of the axes and
// m[12..14] is the translation. The bottom row is not read here, so the test checks it separately.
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
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{1, -2, 3}, {0, 0, 90}, {1, 1, 1}},
      {{0.5f, 0, -4}, {30, 45, 60}, {0.2f, 3, 0.2f}},
      {{-3, 1, 9}, {270, 10, 200}, {2, 0.5f, 1.5f}},
  };
  // Four points that don't share a plane fix an affine map completely, so agreement on these four
  // leaves no room for a wrong column or translation.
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
    // These are constants of an affine matrix, not computed values, so they are compared exactly.
    EXPECT_EQ(m[3], 0);
    EXPECT_EQ(m[7], 0);
    EXPECT_EQ(m[11], 0);
    EXPECT_EQ(m[15], 1);
  }
}

TEST(MeshInstances, GroupsByMeshAndMaterialInFirstSeenOrder) {
  Engine engine(MemoryServices());
  auto a = std::make_shared<Material>("a", Color{1, 0, 0, 1});
  auto b = std::make_shared<Material>("b", Color{0, 0, 1, 0.5f});
  // The rod under this inactive object uses the same mesh and material as the last rod below. If
  // it were collected, the third batch would count 2 instead of 1.
  GameObject& off = engine.AddRoot(engine.NewObject("off"));
  off.SetActive(false);
  GameObject& parent = engine.AddRoot(engine.NewObject("parent"));
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalScale({2, 2, 2});
  AddMesh(engine, nullptr, MeshKind::Rod, b, {0, 1, 0});
  AddMesh(engine, &parent, MeshKind::Sphere, a, {1, 0, 0});
  AddMesh(engine, nullptr, MeshKind::Rod, b, {0, 2, 0});
  AddMesh(engine, &off, MeshKind::Rod, a, {0, 3, 0});
  AddMesh(engine, nullptr, MeshKind::Sphere, a, {0, 4, 0});
  // Without a material the sphere is left out. With the inactive rod also gone, seven added meshes
  // give five instances.
  AddMesh(engine, nullptr, MeshKind::Sphere, nullptr, {0, 5, 0});
  AddMesh(engine, nullptr, MeshKind::Rod, a, {0, 6, 0});

  MeshInstances instances;
  instances.Collect(engine.meshRenderers(), engine.WorldPlacements());
  ASSERT_EQ(instances.batches().size(), 3u);
  struct Want {
    MeshKind mesh;
    const Material* material;
    size_t first, count;
  };
  // Batches lie back to back in the instance array, so each `first` is the sum of the counts
  // before it: 0, 2, 4. Mesh and material together form the key, which is why Rod with `a` joins
  // neither earlier batch.
  const Want want[] = {{MeshKind::Rod, b.get(), 0, 2}, {MeshKind::Sphere, a.get(), 2, 2}, {MeshKind::Rod, a.get(), 4, 1}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(instances.batches()[i].mesh, want[i].mesh) << i;
    EXPECT_EQ(instances.batches()[i].material, want[i].material) << i;
    EXPECT_EQ(instances.batches()[i].first, want[i].first) << i;
    EXPECT_EQ(instances.batches()[i].count, want[i].count) << i;
  }
  ASSERT_EQ(instances.instances().size(), 5u);
  // Within a batch, renderers keep their order; placement is the world one.
  EXPECT_EQ(instances.instances()[1].model[13], 2);
  EXPECT_EQ(instances.instances()[2].model[12], 12);  // parent at x 10, scaled by 2
  EXPECT_EQ(instances.instances()[2].model[0], 2);
  EXPECT_EQ(instances.instances()[0].color[2], 1);
  EXPECT_EQ(instances.instances()[0].color[3], 0.5f);

  // A recoloured material shows in the next collection.
  a->color = {0, 1, 0, 1};
  // Collecting again must replace the old instances: if it appended, index 2 would still hold the
  // red colour with green 0.
  instances.Collect(engine.meshRenderers(), engine.WorldPlacements());
  EXPECT_EQ(instances.instances()[2].color[1], 1);
}

}  // namespace
}  // namespace snipnet::test
