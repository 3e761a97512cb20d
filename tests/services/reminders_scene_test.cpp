// Reminders in the real game scene: rescheduled one game second after the
// scene starts, in the selected theme's colours, none when turned off.
#include <gtest/gtest.h>

#include <string>

#include "automation/session.h"
#include "scenes/content/theme_reader.h"

namespace snipnet {
namespace {

using nlohmann::json;

// Writes the saved settings and one old reminder before any command runs, so the scene finds them
// when it starts. An empty notifications string leaves that setting unset.
struct Launch {
  AutomationSession session{SessionOptions{}};
  Launch(const std::string& notifications, int theme) {
    PrefStore& prefs = session.engine().prefs();
    prefs.SetInt("version", 2);
    prefs.SetString("Teach", "false");
    prefs.SetInt("ColorSelectTheme", theme);
    if (!notifications.empty()) prefs.SetString("Notifications", notifications);
    // Due in 600 seconds, far beyond the waits below, so if it vanishes it was cancelled and did
    // not simply fall due.
    session.engine().notifications().Schedule(600, "stale", "stale", {}, ReminderIcon::Event);
  }
  json Do(const std::string& line) {
    json answer = session.Command(line);
    // EXPECT is used because ASSERT needs a function returning void; a refused command is reported
    // and the test goes on.
    EXPECT_EQ(answer["ok"], true) << line << ": " << answer.dump();
    return answer;
  }
  json reminders() { return Do("reminders")["reminders"]; }
};

TEST(RemindersSceneTest, FiveFreshRemindersInTheSelectedTheme) {
  const ThemeCatalog catalog = LoadThemeCatalog(SNIPNET_CONTENT_DIR "/themes.json");
  const ColorsGame& t = catalog.colors[3];
  Launch launch("on", 3);
  // At 2.5 s the scene has run for less than its first second, and at 3.5 s for more, so the two
  // checks lie on either side of the replacement.
  launch.Do("wait 2.5");  // splash, then the game scene starts
  EXPECT_EQ(launch.reminders().size(), 1u) << "the old set stays until a second has passed";
  launch.Do("wait 1");
  const json r = launch.reminders();
  ASSERT_EQ(r.size(), 5u);
  const double days[] = {1, 2, 3, 7, 30};
  const char* icons[] = {"message", "heart", "clock", "bell", "star"};
  const Color colors[] = {t.colorBackGround, t.colorTouches, t.colorGraphs, t.colorLines, t.colorError};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(r[i]["delaySeconds"].get<double>(), days[i] * 86400) << i;
    EXPECT_EQ(r[i]["icon"], icons[i]) << i;
    EXPECT_EQ(r[i]["title"], "") << i;
    EXPECT_EQ(r[i]["message"], "") << i;
    // The colours pass through JSON as numbers, hence a tolerance instead of equality.
    EXPECT_NEAR(r[i]["color"][0].get<double>(), colors[i].r, 1e-6) << i;
    EXPECT_NEAR(r[i]["color"][1].get<double>(), colors[i].g, 1e-6) << i;
    EXPECT_NEAR(r[i]["color"][2].get<double>(), colors[i].b, 1e-6) << i;
  }
}

TEST(RemindersSceneTest, TurnedOffLeavesNothingPending) {
  Launch launch("off", 0);
  launch.Do("wait 4");
  // Empty also means that the stale reminder from Launch was cancelled.
  EXPECT_TRUE(launch.reminders().empty());
}

TEST(RemindersSceneTest, AFreshInstallSchedulesOnlyOnceGameTimeRuns) {
  // Launch is not used here, as it would write settings and a stale reminder; an empty list
  // therefore shows that nothing was scheduled.
  AutomationSession session{SessionOptions{}};
  session.Command("wait 6");  // the tutorial stops game time at once
  EXPECT_TRUE(session.Command("reminders")["reminders"].empty());
}

}  // namespace
}  // namespace snipnet
