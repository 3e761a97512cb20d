// Background shapes: random pauses between spawns in game time, the entry
// point above the box, removal once low enough, the shape's own fall, and the
// splash scene's timed hand-over to the game scene.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backends/headless/headless_services.h"
#include "platform/engine_host.h"
#include "presentation/background_action.h"
#include "presentation/falling_shape.h"
#include "presentation/loading.h"
#include "scenes/content/background_reader.h"
#include "themes/data.h"

namespace snipnet {
namespace {

// These tests step a headless engine in frames of a hundredth of a second and read the shapes as
// children of the background object, so a change in the child count marks a spawn or a removal.
// BackgroundScene wires the component before the first frame; giving a range two equal ends pins a
// pause or a size that would otherwise be random. The splash test builds its own engine with two
// small scenes and counts frames until the active scene changes.
constexpr double kFrame = 0.01;

Template StillShape() {
  return [](Engine& engine) { return engine.NewObject("circle"); };
}

struct BackgroundScene {
  std::unique_ptr<EngineHost> engine = std::make_unique<EngineHost>(MemoryServices(), 3);
  BackGroundAction* background = nullptr;

  explicit BackgroundScene(Template shape, Vec2 spawn = {1, 3}, Vec2 scale = {0.5f, 1.5f}) {
    Data& data = engine->AddRoot(engine->NewObject("canvas")).Add<Data>();
    background = &engine->AddRoot(engine->NewObject("background")).Add<BackGroundAction>();
    background->d = &data;
    background->circle = std::move(shape);
    background->randomSpawn = spawn;
    background->randomScale = scale;
  }
  size_t shapes() const { return background->gameObject().childCount(); }
  GameObject& shape(size_t i) const { return *background->gameObject().child(i); }
  void Run(double seconds) {
    // The added half rounds to the nearest frame: 0.2 s gives 20 frames even if the division lands
    // just under 20, and 0.11 s gives 11.
    for (int i = 0, n = int(seconds / kFrame + 0.5); i < n; ++i) engine->Frame(kFrame);
  }
};

TEST(BackgroundTest, ShapesEnterAboveTheBoxAtRandomPauses) {
  BackgroundScene scene(StillShape());
  std::vector<double> spawns;
  for (int i = 0; i < 6000; ++i) {
    const size_t before = scene.shapes();
    scene.engine->Frame(kFrame);
    if (scene.shapes() > before) spawns.push_back(scene.engine->time().gameTime());
  }
  // The box follows the screen (Data starts first): 5 x aspect across, 5 up.
  const Vec3 borders = scene.background->borders;
  EXPECT_FLOAT_EQ(borders.x, 5 * scene.engine->camera().aspect());
  EXPECT_FLOAT_EQ(borders.y, 5);

  ASSERT_GT(spawns.size(), 20u);
  double shortest = 10, longest = 0;
  for (size_t i = 1; i < spawns.size(); ++i) {
    shortest = std::min(shortest, spawns[i] - spawns[i - 1]);
    longest = std::max(longest, spawns[i] - spawns[i - 1]);
  }
  EXPECT_GE(shortest, 1 - 1e-6);
  // A pause that ends between two frames is only noticed at the next one, so the upper bound has a
  // frame to spare.
  EXPECT_LE(longest, 3 + kFrame + 1e-6);
  EXPECT_LT(shortest, 1.3) << "pauses spread over the whole range";
  EXPECT_GT(longest, 2.7);

  // Every still shape stays; each entered at the same height whatever its size.
  ASSERT_EQ(scene.shapes(), spawns.size());
  for (size_t i = 0; i < scene.shapes(); ++i) {
    const GameObject& s = scene.shape(i);
    // The height is the top of the box plus the largest scale in the range, not the shape's own
    // scale: 5 + 1.5 = 6.5.
    EXPECT_FLOAT_EQ(s.position().y, 5 + 1.5f);
    EXPECT_FLOAT_EQ(s.position().z, 10);
    EXPECT_LE(std::abs(s.position().x), borders.x);
    const Vec3 scale = s.localScale();
    EXPECT_EQ(scale.x, scale.y);
    EXPECT_EQ(scale.z, 1);
    EXPECT_GE(scale.x, 0.5f);
    EXPECT_LE(scale.x, 1.5f);
  }
}

TEST(BackgroundTest, ShapesGoAtTheBottomLimitAndNotAbove) {
  BackgroundScene scene(StillShape(), {1, 1});
  scene.Run(1.025);
  ASSERT_EQ(scene.shapes(), 1u);
  scene.shape(0).setPosition({0, -6, 10});  // exactly -1 - borders.y
  // Starting just over 1 s in, this stops well short of the second spawn at about 2 s, so the
  // count can drop to zero.
  scene.Run(0.2);
  EXPECT_EQ(scene.shapes(), 0u) << "removed at the next check";

  scene.Run(1);
  ASSERT_EQ(scene.shapes(), 1u);
  GameObject& high = scene.shape(0);
  high.setPosition({0, -5.999f, 10});
  // Two more shapes arrive, at about 3 s and 4 s; with the high one that makes three.
  scene.Run(2);
  EXPECT_EQ(scene.shapes(), 3u) << "a shape just above the limit keeps being watched";
  high.setPosition({0, -7, 10});
  scene.Run(0.11);
  EXPECT_EQ(scene.shapes(), 2u);
}

TEST(BackgroundTest, NothingChangesWhileTimeStands) {
  BackgroundScene scene(FallingCircleTemplate(nullptr, 2), {0.5f, 0.5f});
  scene.Run(2.001);
  const size_t count = scene.shapes();
  ASSERT_GT(count, 0u);
  const float y = scene.shape(0).position().y;
  // Run still steps a thousand frames, but none adds game time; at one shape per 0.5 s, 10 s would
  // have added about twenty.
  scene.engine->time().setTimeScale(0);
  scene.Run(10);
  EXPECT_EQ(scene.shapes(), count);
  EXPECT_EQ(scene.shape(0).position().y, y) << "the fall stops with game time";
}

TEST(BackgroundTest, FallingShapesCrossTheViewAndAreRemoved) {
  BackgroundScene scene(FallingCircleTemplate(std::make_shared<Material>("circleBackGroundAction"), 2),
                        {0.5f, 0.5f}, {1, 1});
  scene.Run(0.505);
  ASSERT_EQ(scene.shapes(), 1u);
  // This reference holds only while the shape lives, about 6 s, so it is not read after the 20 s
  // run below.
  const GameObject& first = scene.shape(0);
  ASSERT_NE(first.Get<MeshRenderer>(), nullptr);
  EXPECT_EQ(first.Get<MeshRenderer>()->material->name, "circleBackGroundAction");
  scene.Run(1);
  EXPECT_NEAR(first.position().y, 6 - 2.0, 0.03) << "falls 2 units per game second";
  // From 6 down to -6 takes 6 s at 2 units per second: shapes live about that long.
  scene.Run(20);
  // One shape per 0.5 s, each living about 6 s, makes 12 at a time; one either way covers where
  // the run stops between spawns.
  EXPECT_GE(scene.shapes(), 11u);
  EXPECT_LE(scene.shapes(), 13u);
  // A shape can sink past -6 before the next check sees it; the 0.21 allowed is about a tenth of a
  // second of fall.
  for (size_t i = 0; i < scene.shapes(); ++i) EXPECT_GT(scene.shape(i).position().y, -6.21f);
}

TEST(BackgroundTest, ShippedContentIsUsable) {
  const BackgroundContent c = LoadBackgroundContent(SNIPNET_CONTENT_DIR "/background.json");
  EXPECT_LE(c.randomScale.x, c.randomScale.y);
  EXPECT_GT(c.randomSpawn.y, 0);
  EXPECT_GT(c.fallSpeed, 0);
}

TEST(SplashTest, GameSceneAfterTwoSecondsOfGameTimeEvenFromAStoppedGame) {
  EngineHost engine(MemoryServices());
  engine.RegisterScene(0, [](Engine& e) { e.AddRoot(e.NewObject("splash")).Add<Loading>(); });
  engine.RegisterScene(1, [](Engine& e) { e.AddRoot(e.NewObject("game")); });
  engine.time().setTimeScale(0);  // the game had stopped time when it reloaded the splash
  engine.LoadScene(0);
  engine.Frame(0.01);  // the splash is built
  engine.Frame(0.01);  // and starts
  ASSERT_EQ(engine.activeScene(), 0);
  // The splash has to set time going itself, or its wait in game time would never end.
  EXPECT_EQ(engine.time().timeScale(), 1);
  for (int i = 0; i < 199; ++i) engine.Frame(0.01);
  EXPECT_EQ(engine.activeScene(), 0) << "1.99 s";
  engine.Frame(0.01);
  EXPECT_EQ(engine.activeScene(), 1) << "2 s";
  EXPECT_NE(engine.FindByName("game"), nullptr);
  EXPECT_EQ(engine.FindByName("splash"), nullptr);
}

}  // namespace
}  // namespace snipnet
