// The layout adaptation in the real game scene on a screen taller than 16:9:
// the swipe converts with the adapted factor, controls move apart, the theme
// list grows, and the guided swipe still lands on its targets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "automation/session.h"
#include "backends/store/sqlite/open_store.h"
#include "platform/engine_host.h"
#include "playfield/graph.h"
#include "playfield/lines.h"
#include "presentation/background_action.h"

namespace snipnet {
namespace {

using nlohmann::json;

json StateOn(int width, int height) {
  SessionOptions options;
  options.width = width;
  options.height = height;
  AutomationSession session(options);
  session.Command("wait 2.5");
  return session.Command("state");
}

TEST(AspectSceneTest, TallerScreenSpreadsTheLayoutAndKeepsSwipesOnTarget) {
  const json base = StateOn(1080, 1920);
  const json tall = StateOn(1080, 2400);
  EXPECT_NEAR(base["cut"]["c"].get<double>(), 191.9704, 5e-5);
  EXPECT_NEAR(tall["cut"]["c"].get<double>(), 249.89838, 5e-6);

  // Seen from the screen's centre, the controls of the upper group sit higher
  // and those of the lower group lower than on a 16:9 screen.
  auto centreOffset = [](const json& s, const char* control) {
    const json& r = s["controls"][control];
    return r["y"].get<double>() + r["h"].get<double>() / 2 - s["screen"]["h"].get<double>() / 2;
  };
  for (const char* top : {"textScore", "money"})
    EXPECT_LT(centreOffset(tall, top), centreOffset(base, top) - 100) << top;
  EXPECT_GT(centreOffset(tall, "pauseBut"), centreOffset(base, "pauseBut") + 100);
  EXPECT_GT(tall["controls"]["colorsets"]["h"].get<double>(), base["controls"]["colorsets"]["h"].get<double>());

  // The swipe measures 1080 layout units across the screen: the tutorial's
  // first targets at x = -300 and 300 on the middle line lie 300 pixels either side.
  SessionOptions options;
  options.width = 1080;
  options.height = 2400;
  AutomationSession session(options);
  session.Command("wait 3.5");  // past the start transition
  session.Command("swipe 240 1200 840 1200");
  EXPECT_EQ(session.Command("state")["teach"]["step"], 3);
}

// A screen that changes shape while the game runs (a resized window) is laid
// out as a screen of the new shape is from the start, and back again.
TEST(AspectSceneTest, AResizedScreenIsLaidOutAsOneOfItsNewShape) {
  struct Size {
    int w, h;
  };
  const Size start{1080, 1920};
  const std::vector<Size> resizes = {{1080, 2400}, {1536, 2048}, {1080, 2340}, {1080, 1920}};
  const std::vector<std::string> controls = {"textScore2", "money2", "market", "settings", "copy",
                                             "play", "levelHunting"};

  SessionOptions options;
  options.width = start.w;
  options.height = start.h;
  AutomationSession session(options);
  session.Command("wait 2.5");
  for (const Size& size : resizes) {
    session.engine().SetScreenSize(size.w, size.h);
    session.Command("frames 1");
    const json resized = session.Command("state");
    const json fresh = StateOn(size.w, size.h);
    const std::string where = std::to_string(size.w) + "x" + std::to_string(size.h);
    EXPECT_NEAR(resized["cut"]["c"].get<double>(), fresh["cut"]["c"].get<double>(), 1e-3) << where;
    for (const std::string& name : controls) {
      const json& r = resized["controls"][name];
      const json& f = fresh["controls"][name];
      ASSERT_TRUE(r.is_object() && f.is_object()) << where << ": " << name;
      for (const char* k : {"x", "y", "w", "h"})
        EXPECT_NEAR(r[k].get<double>(), f[k].get<double>(), 0.5) << where << ": " << name << "." << k;
    }
    EXPECT_EQ(resized["screen"]["w"], size.w);
  }
}

// The network follows a screen that changes shape (a window resized, a phone
// turned from landscape to portrait): it is stretched across the new box at
// once, so no node is left off a narrower screen, and its nodes go on drifting
// inside it.
TEST(AspectSceneTest, TheNetworkIsStretchedAcrossTheBoxOfANewShape) {
  // A player past the tutorial: the network drifts on the menu.
  const std::string store = std::string(SNIPNET_TEST_TMP) + "/aspect_drift.sqlite3";
  std::remove(store.c_str());
  {
    std::ostringstream errors;
    OpenedStore s = OpenStore(store, errors);
    s.prefs->SetInt("version", 2);
    s.prefs->SetString("Teach", "false");
  }
  SessionOptions options;
  options.width = 1536;  // 3:4, the widest shape laid out as it is
  options.height = 2048;
  options.prefsPath = store;
  AutomationSession session(options);
  session.Command("wait 2.5");
  session.Command("press play");
  session.Command("wait 5");
  const Lines* lines = session.engine().FindObjectOfType<Lines>();
  ASSERT_NE(lines, nullptr);
  auto nodeXs = [&] {
    std::vector<float> xs;
    for (const Ref<GameObject>& node : lines->gameGraphs)
      if (const GameObject* n = node.get(); n && n->Get<Graph>()) xs.push_back(n->position().x);
    return xs;
  };
  const std::vector<float> wide = nodeXs();
  ASSERT_FALSE(wide.empty());

  struct Shape {
    int w, h;
  };
  for (const Shape shape : {Shape{1080, 2400}, Shape{1536, 2048}}) {
    const float before = lines->cubeBorders.x;
    const std::vector<float> xs = nodeXs();
    session.engine().SetScreenSize(shape.w, shape.h);
    session.Command("frames 1");
    const float border = 5.0f * float(shape.w) / float(shape.h);
    EXPECT_FLOAT_EQ(lines->cubeBorders.x, border);
    const auto* shapes = session.engine().FindObjectOfType<BackGroundAction>();
    ASSERT_NE(shapes, nullptr);
    EXPECT_FLOAT_EQ(shapes->borders.x, border) << "the background shapes enter across the new box";
    const std::vector<float> stretched = nodeXs();
    ASSERT_EQ(stretched.size(), xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
      // One frame of drift apart, each node keeps its place across the screen.
      EXPECT_NEAR(stretched[i] / border, xs[i] / before, 0.01) << shape.w << "x" << shape.h << " node " << i;
      EXPECT_LE(std::abs(stretched[i]), border + 0.01f) << shape.w << "x" << shape.h << " node " << i;
    }
  }
  session.Command("wait 20");
  for (const Ref<GameObject>& node : lines->gameGraphs) {
    const GameObject* n = node.get();
    const Graph* g = n ? n->Get<Graph>() : nullptr;
    if (!g) continue;
    EXPECT_LE(std::abs(g->target.x), lines->cubeBorders.x + 1e-4f);
    EXPECT_LE(std::abs(n->position().x), lines->cubeBorders.x + 1e-4f);
  }
  EXPECT_GT(session.Command("state")["gameTime"].get<double>(), 20);
}

}  // namespace
}  // namespace snipnet
