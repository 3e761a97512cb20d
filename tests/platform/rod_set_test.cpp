// Rods laid by the engine between named ends, under a plain or a turned root.
#include <gtest/gtest.h>

#include "platform/rods.h"
#include "platform/scene_fixture.h"

namespace snipnet {
namespace {

using testing::MakeEngine;
using testing::MakeObject;
using testing::Near;

constexpr RodStyle kStyle{{90, 0, 0}, 0.05f};

struct RodScene {
  std::unique_ptr<EngineHost> engine = MakeEngine();
  GameObject& root = MakeObject(*engine, "root");
  RodSet& rods = root.Add<RodSet>();

  GameObject& End(Vec3 local) {
    GameObject& end = MakeObject(*engine, "end", &root);
    end.setLocalPosition(local);
    rods.AddEnd(end.handle());
    return end;
  }
  GameObject& Rod() {
    GameObject& rod = MakeObject(*engine, "rod", &root);
    rod.SetActive(false);
    return rod;
  }
};

// Laid at the middle of its ends, aimed at the second with world up and then
// turned by the style (so its local y lies along them), as long as they are
// apart less a gap at each end, and shown: under a root that only moves and
// under one that turns.
TEST(RodSet, LaysEachRodBetweenItsEndsWhateverTheRootsTurn) {
  struct Case {
    const char* name;
    Vec3 rootTurn;
  } cases[] = {{"plain root", {0, 0, 0}}, {"turned root", {20, 35, -10}}};
  for (const auto& c : cases) {
    RodScene scene;
    scene.root.setLocalPosition({0.5f, -1, 2});
    scene.root.setLocalEulerAngles(c.rootTurn);
    const GameObject& a = scene.End({-1, 2, 0});
    const GameObject& b = scene.End({2, -2, 1});
    GameObject& rod = scene.Rod();
    scene.rods.SetRod(0, rod.handle(), 0, 1);
    scene.rods.Lay(kStyle);

    EXPECT_TRUE(rod.activeSelf()) << c.name;
    EXPECT_TRUE(Near(rod.position(), (a.position() + b.position()) / 2)) << c.name;
    const Vec3 along = Normalized(b.position() - a.position());
    EXPECT_NEAR(Dot(rod.rotation().Rotate({0, 1, 0}), along), 1, 1e-4f) << c.name;
    GameObject& aim = MakeObject(*scene.engine, "aim");
    aim.setPosition(rod.position());
    aim.LookAt(b.position());
    aim.setLocalEulerAngles(aim.localEulerAngles() + kStyle.turn);
    for (const Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 0, 1}})
      EXPECT_TRUE(Near(rod.rotation().Rotate(axis), aim.rotation().Rotate(axis))) << c.name;
    EXPECT_NEAR(rod.localScale().y, Distance(a.position(), b.position()) / 2 - 0.05f, 1e-5f) << c.name;
  }
}

TEST(RodSet, ReplacesARodByIdAndSkipsWhatHasGone) {
  RodScene scene;
  GameObject& a = scene.End({-1, 0, 0});
  scene.End({3, 0, 0});
  GameObject& first = scene.Rod();
  GameObject& second = scene.Rod();
  GameObject& stray = scene.Rod();
  scene.rods.SetRod(0, first.handle(), 0, 1);
  scene.rods.SetRod(0, second.handle(), 0, 1);  // the same id, another object
  scene.rods.SetRod(5, stray.handle(), 0, 1);   // past the end: ignored
  EXPECT_EQ(scene.rods.rodCount(), 1u);
  scene.rods.Lay(kStyle);
  EXPECT_FALSE(first.activeSelf()) << "no longer a rod";
  EXPECT_FALSE(stray.activeSelf());
  EXPECT_TRUE(Near(second.position(), {1, 0, 0}));

  // An end that has gone, or an id that names no end, reads as the origin.
  GameObject& toEnd = scene.Rod();
  scene.rods.SetRod(1, toEnd.handle(), 1, 7);
  scene.engine->Destroy(a);
  GameObject& gone = scene.Rod();
  scene.rods.SetRod(2, gone.handle(), 0, 1);
  scene.engine->Destroy(gone);
  scene.engine->Frame(1 / 60.0);
  scene.rods.Lay(kStyle);
  EXPECT_TRUE(Near(second.position(), {1.5f, 0, 0})) << "from the origin to the end at x = 3";
  EXPECT_TRUE(Near(toEnd.position(), {1.5f, 0, 0}));
  EXPECT_EQ(scene.rods.rodCount(), 3u);
}

}  // namespace
}  // namespace snipnet
