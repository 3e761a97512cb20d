/*
 * Sends pointer, key and focus commands to the fixture's scene and checks that they arrive as
 * counted callbacks, then checks what the reporting commands say about the scene, sounds,
 * preferences and reminders. Expected pixel positions follow from the fixture's layout: 2 pixels
 * per unit, counted from the screen's centre at (500, 1000), with y turned downwards.
 */
#include <gtest/gtest.h>

#include "automation_fixture.h"

namespace snipnet::testing {
namespace {

// "btn" sits at layout (100, 200), 100 x 50: pixels (700, 600) centre, 200 x 100.
TEST(AutomationInput, TapAndPressReachTheButtonThroughThePointerPath) {
  AutomationFixture f;
  EXPECT_EQ(f.Do("tap 700 600")["ok"], true);
  EXPECT_EQ(f.counters.clicks, 1);
  EXPECT_EQ(f.Do("press btn")["ok"], true);
  EXPECT_EQ(f.counters.clicks, 2);
  // A press and release off the button is no click.
  f.Do("down 700 600");
  // The button spans x 600 to 800 and y 550 to 650, so this release lies well outside it.
  f.Do("up 100 100");
  EXPECT_EQ(f.counters.clicks, 2);
}

TEST(AutomationInput, PressRefusesHiddenCoveredAndUnknownControls) {
  // Each refusal has its own reason: an inactive object, a button under another image, a label
  // without a button, and a name that is not in the scene.
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"press hiddenBtn", "hidden"},
      {"press under", "covered by 'cover'"},
      {"press label", "does not take presses"},
      {"press nobody", "no control named"},
  };
  AutomationFixture f;
  for (const auto& c : cases) {
    const auto a = f.Do(c.line);
    EXPECT_EQ(a["ok"], false) << c.line;
    EXPECT_NE(a["error"].get<std::string>().find(c.says), std::string::npos) << c.line << ": " << a["error"];
  }
}

TEST(AutomationInput, SwipeIsDownMovesAndUpOneFrameEach) {
  AutomationFixture f;
  const long frame = f.Do("state")["frame"];
  // At y = 1000 the path from x = 300 to 700 crosses the touch area but neither buttons nor cover,
  // so the area's callbacks see the whole gesture.
  const auto a = f.Do("swipe 300 1000 700 1000 4");
  ASSERT_EQ(a["ok"], true);
  // One frame for the down, four for the moves and one for the up make six.
  EXPECT_EQ(a["frame"].get<long>(), frame + 6);
  EXPECT_EQ(f.counters.downs, 1);
  EXPECT_EQ(f.counters.beginDrags, 1);
  EXPECT_EQ(f.counters.drags, 4);
  EXPECT_EQ(f.counters.ups, 1);
}

TEST(AutomationInput, BackKeyAndFocusGoThroughTheEventQueue) {
  AutomationFixture f;
  f.Do("key back down");
  // Probe reads the key in its Update, so the flag being set already shows that the command ran a
  // frame with the key held.
  EXPECT_TRUE(f.counters.backSeen);
  f.Do("key back up");
  f.Do("focus lost");
  f.Do("focus gained");
  EXPECT_EQ(f.counters.focusLost, 1);
  EXPECT_EQ(f.counters.focusGained, 1);
}

TEST(AutomationState, ReportsControlsLabelsObjectsAndFlags) {
  AutomationFixture f;
  const auto s = f.Do("state");
  ASSERT_EQ(s["ok"], true);
  EXPECT_EQ(s["scene"], 0);
  EXPECT_EQ(s["screen"]["w"], 1000);
  EXPECT_EQ(s["screen"]["h"], 2000);
  EXPECT_EQ(s["timeScale"], 1.0);
  const auto& btn = s["controls"]["btn"];
  EXPECT_EQ(btn["visible"], true);
  // x and y are the top left corner, not the centre: 700 - 200 / 2 = 600 and 600 - 100 / 2 = 550.
  EXPECT_NEAR(btn["x"].get<double>(), 600, 1e-3);
  EXPECT_NEAR(btn["y"].get<double>(), 550, 1e-3);
  EXPECT_NEAR(btn["w"].get<double>(), 200, 1e-3);
  EXPECT_NEAR(btn["h"].get<double>(), 100, 1e-3);
  EXPECT_EQ(s["controls"]["hiddenBtn"]["visible"], false);
  EXPECT_EQ(s["labels"]["label"], "hello");
  EXPECT_EQ(s["objects"]["Canvas"], 1);
  EXPECT_EQ(s["objects"]["Graphs"], 1);
  // The key joins the animator's name and the flag's name, and a flag that has not been set is
  // reported as 0.
  EXPECT_EQ(s["flags"]["menu.isMarket"], 0);
}

TEST(AutomationReports, SoundsPrefsAndReminders) {
  AutomationFixture f;
  f.Do("press btn");
  auto sounds = f.Do("sounds")["sounds"];
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["source"], "audioSource2");
  EXPECT_EQ(sounds[0]["clip"], "coinCollectSound");
  // The clock stood at 0 after the fixture was built, so a later time shows that the press ran
  // frames before the sound played.
  EXPECT_GT(sounds[0]["realTime"].get<double>(), 0);
  EXPECT_TRUE(f.Do("sounds")["sounds"].empty());  // each sound is reported once

  f.engine.prefs().SetInt("Money", 3);
  f.engine.prefs().SetFloat("Sound", 0.5f);
  f.engine.prefs().SetString("Hand", "right");
  const auto prefs = f.Do("prefs")["prefs"];
  EXPECT_EQ(prefs["Money"], (nlohmann::json{{"type", "int"}, {"value", 3}}));
  EXPECT_EQ(prefs["Sound"]["type"], "float");
  // 0.5 is exact in both float and double, so the stored float can be compared for equality.
  EXPECT_EQ(prefs["Sound"]["value"], 0.5);
  EXPECT_EQ(prefs["Hand"], (nlohmann::json{{"type", "string"}, {"value", "right"}}));

  // 86400 seconds is one day; the delay must come back as given.
  f.engine.notifications().Schedule(86400, "", "", {1, 0, 0, 1}, ReminderIcon::Heart);
  const auto reminders = f.Do("reminders")["reminders"];
  ASSERT_EQ(reminders.size(), 1u);
  EXPECT_EQ(reminders[0]["delaySeconds"], 86400.0);
  EXPECT_EQ(reminders[0]["icon"], "heart");
  EXPECT_EQ(reminders[0]["color"], (nlohmann::json{1.0, 0.0, 0.0, 1.0}));
}

}  // namespace
}  // namespace snipnet::testing
