// The layout adaptation in the real game scene on a screen taller than 16:9:
// the swipe converts with the adapted factor, controls move apart, the theme
// list grows, and the guided swipe still lands on its targets.
#include <gtest/gtest.h>

#include <string>

#include "automation/session.h"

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

}  // namespace
}  // namespace snipnet
