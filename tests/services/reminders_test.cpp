// Reminders: at every scene load, one second of game time later, the pending
// reminders are replaced by five fresh ones in the selected theme's colours.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backends/headless/headless_services.h"
#include "platform/engine_host.h"
#include "services/notifications_controller.h"
#include "themes/data.h"

namespace snipnet {
namespace {

constexpr double kDay = 86400;
constexpr double kFrame = 0.02;

// Puts the shade into different channels so that the five colours differ from one another and a
// swapped pair is noticed. The error colour has alpha 0.5, so a lost alpha shows too.
ColorsGame Theme(float shade) {
  ColorsGame t;
  t.colorBackGround = {shade, 0.1f, 0.1f, 1};
  t.colorTouches = {0.1f, shade, 0.1f, 1};
  t.colorGraphs = {0.1f, 0.1f, shade, 1};
  t.colorLines = {shade, shade, 0.1f, 1};
  t.colorError = {shade, 0.1f, shade, 0.5f};
  return t;
}

// Theme 1, with shade 0.8, is the selected one; a controller that took the first theme would give
// 0.2. The controller gets its data before the first frame runs.
struct ReminderScene {
  std::unique_ptr<EngineHost> engine = std::make_unique<EngineHost>(MemoryServices());
  Data* data = nullptr;
  NotificationsController* controller = nullptr;

  ReminderScene() {
    data = &engine->AddRoot(engine->NewObject("canvas")).Add<Data>();
    data->colors = {Theme(0.2f), Theme(0.8f)};
    engine->prefs().SetInt("ColorSelectTheme", 1);
    controller = &engine->AddRoot(engine->NewObject("notifications")).Add<NotificationsController>();
    controller->data = data;
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame count, so a quotient just below a whole number does
    // not lose a frame: 0.96 s is 48 frames and 0.06 s is 3.
    for (int i = 0, n = int(seconds / kFrame + 0.5); i < n; ++i) engine->Frame(kFrame);
  }
  std::vector<Reminder> pending() const { return engine->notifications().Pending(); }
};

TEST(RemindersTest, FiveRemindersInTheSelectedThemeOneGameSecondAfterStart) {
  ReminderScene scene;
  scene.engine->notifications().Schedule(5, "old", "old", {}, ReminderIcon::Event);
  scene.Run(0.96);
  EXPECT_EQ(scene.pending().size(), 1u) << "nothing happens before the first second";
  // Frame 51 ends at 1.02 s, just past the one-second wait.
  scene.Run(0.06);

  const ColorsGame t = Theme(0.8f);
  struct Expected { double days; Color color; ReminderIcon icon; };
  const std::vector<Expected> expected = {
      {1, t.colorBackGround, ReminderIcon::Message}, {2, t.colorTouches, ReminderIcon::Heart},
      {3, t.colorGraphs, ReminderIcon::Clock},       {7, t.colorLines, ReminderIcon::Bell},
      {30, t.colorError, ReminderIcon::Star}};
  const std::vector<Reminder> pending = scene.pending();
  ASSERT_EQ(pending.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(pending[i].delaySeconds, expected[i].days * kDay) << i;
    EXPECT_EQ(pending[i].color, expected[i].color) << i;
    EXPECT_EQ(pending[i].icon, expected[i].icon) << i;
    EXPECT_EQ(pending[i].title, "") << i;
    EXPECT_EQ(pending[i].message, "") << i;
  }

  // A theme change later leaves the scheduled reminders as they are.
  scene.data->SetColors(0);
  // Long enough for another one-second wait to finish, had the theme change started one.
  scene.Run(2);
  EXPECT_EQ(scene.pending()[0].color, t.colorBackGround);
}

TEST(RemindersTest, OffCancelsEverythingAndSchedulesNothing) {
  ReminderScene scene;
  scene.engine->prefs().SetString("Notifications", "off");
  // Without this old reminder an empty list could not show that cancelling took place.
  scene.engine->notifications().Schedule(5, "old", "old", {}, ReminderIcon::Event);
  scene.Run(1.1);
  EXPECT_TRUE(scene.pending().empty());
}

TEST(RemindersTest, AnyOtherValueCountsAsOnAndARelaunchReplacesThePending) {
  ReminderScene scene;
  scene.engine->prefs().SetString("Notifications", "");
  scene.Run(1.1);
  // Called directly, it acts at once without a further wait. Five pending reminders, not ten, show
  // that the second set replaced the first.
  scene.controller->NotificationsActive();  // the next launch
  EXPECT_EQ(scene.pending().size(), 5u);
}

TEST(RemindersTest, TheWaitIsInGameTime) {
  ReminderScene scene;
  // Set before the first frame, so none of the following five seconds counts towards the wait;
  // after the scale returns to 1 a full second is still needed.
  scene.engine->time().setTimeScale(0);  // the tutorial stops game time at once
  scene.Run(5);
  EXPECT_TRUE(scene.pending().empty());
  scene.engine->time().setTimeScale(1);
  scene.Run(1.02);
  EXPECT_EQ(scene.pending().size(), 5u);
}

}  // namespace
}  // namespace snipnet
