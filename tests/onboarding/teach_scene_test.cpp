// The tutorial in the real game scene on a fresh install, swiped as a player
// would (1080 x 1920 pixels: one pixel is one layout unit, y downwards).
#include <gtest/gtest.h>

#include <string>

#include "automation/session.h"

namespace snipnet {
namespace {

using nlohmann::json;

// Pixel of a layout point on the 1080 x 1920 screen.
std::string At(int x, int y) { return std::to_string(540 + x) + " " + std::to_string(960 - y); }

struct FreshInstall {
  AutomationSession session{SessionOptions{}};
  FreshInstall() { Do("wait 3.5"); }  // past the start transition
  json Do(const std::string& line) {
    json answer = session.Command(line);
    EXPECT_EQ(answer["ok"], true) << line << ": " << answer.dump();
    return answer;
  }
  json state() { return Do("state"); }
  void Swipe(int x1, int y1, int x2, int y2) { Do("swipe " + At(x1, y1) + " " + At(x2, y2)); }
};

TEST(TeachSceneTest, TwoGuidedSwipesStartTheFirstGame) {
  FreshInstall g;
  json s = g.state();
  EXPECT_EQ(s["teach"]["step"], 1);
  EXPECT_EQ(s["teach"]["active"], true);
  EXPECT_EQ(s["timeScale"], 0);
  EXPECT_TRUE(s["controls"]["teach"]["visible"]);

  g.Swipe(-300, 0, 150, 0);  // released short of the target
  s = g.state();
  EXPECT_EQ(s["teach"]["step"], 1);
  EXPECT_EQ(s["flags"]["teach.step"], 1);

  g.Swipe(-300, 0, 300, 0);
  s = g.state();
  EXPECT_EQ(s["teach"]["step"], 3);
  EXPECT_EQ(s["flags"]["teach.step"], 3);
  EXPECT_EQ(s["timeScale"], 1) << "the network runs so the swipe cuts";
  g.Do("wait 0.3");
  EXPECT_EQ(g.state()["timeScale"], 0);

  g.Swipe(0, 300, 0, -200);  // released short of the bottom target
  EXPECT_EQ(g.state()["teach"]["step"], 3);

  g.Swipe(0, 300, 0, -300);
  s = g.state();
  EXPECT_EQ(s["teach"]["active"], false);
  EXPECT_EQ(s["timeScale"], 1);
  EXPECT_FALSE(s["controls"]["teach"]["visible"]);
  const json p = g.Do("prefs")["prefs"];
  EXPECT_EQ(p["Teach"]["value"], "false");
  EXPECT_EQ(p["FirstGame"]["value"], "true");
  g.Do("wait 1");
  EXPECT_EQ(g.state()["timeScale"], 1) << "the first game keeps running";
}

// One instruction at a time: a step's text takes the place of the last one at
// once, never over it while the overlay moves on.
TEST(TeachSceneTest, ShowsOneStepTextAtATime) {
  FreshInstall g;
  auto shownTexts = [&] {
    const json s = g.state();
    std::string shown;
    for (const char* name : {"teachStep1", "teachStep2", "teachStep3", "teachStep4"})
      if (s["controls"][name]["visible"].get<bool>()) shown += std::string(shown.empty() ? "" : " ") + name;
    return shown;
  };
  EXPECT_EQ(shownTexts(), "teachStep1");
  g.Do("down " + At(-300, 0));
  for (int frame = 0; frame < 40; ++frame) {
    EXPECT_EQ(shownTexts(), "teachStep2") << "frame " << frame;
    g.Do("frames 1");
  }
  g.Do("up " + At(-300, 0));  // let go short of the target: back to step 1
  EXPECT_EQ(shownTexts(), "teachStep1");
  g.Swipe(-300, 0, 300, 0);
  ASSERT_EQ(g.state()["teach"]["step"], 3);
  for (int frame = 0; frame < 40; ++frame) {
    EXPECT_EQ(shownTexts(), "teachStep3") << "frame " << frame;
    g.Do("frames 1");
  }
}

}  // namespace
}  // namespace snipnet
