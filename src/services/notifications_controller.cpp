/*
 * Replaces the scheduled reminders with a fixed plan, coloured from the current theme. Start waits
 * briefly, then Started takes the colours and NotificationsActive schedules with them.
 */
#include "services/notifications_controller.h"

#include <array>

#include "platform/engine.h"
#include "themes/data.h"

namespace snipnet {
namespace {
constexpr double kDay = 24.0 * 60.0 * 60.0;
constexpr double kStartDelay = 1;  // game seconds, so the theme is settled

// `color` points to a member, not a value, so each reminder takes its colour from `mainColors`
// when scheduled.
struct ReminderPlan {
  double days;
  Color ColorsGame::*color;
  ReminderIcon icon;
};

constexpr std::array<ReminderPlan, 5> kReminders{{
    {1, &ColorsGame::colorBackGround, ReminderIcon::Message},
    {2, &ColorsGame::colorTouches, ReminderIcon::Heart},
    {3, &ColorsGame::colorGraphs, ReminderIcon::Clock},
    {7, &ColorsGame::colorLines, ReminderIcon::Bell},
    {30, &ColorsGame::colorError, ReminderIcon::Star},
}};
}  // namespace

void NotificationsController::Start() {
  StartRoutine(Clock::Game, kStartDelay, [this] { Started(); });
}

void NotificationsController::Started() {
  // Without a Data, `mainColors` keeps what it held.
  if (const Data* d = data.get()) mainColors = d->GetColors();
  NotificationsActive();
}

void NotificationsController::NotificationsActive() {
  NotificationScheduler& scheduler = engine().notifications();
  // Cancelling comes before the "off" test, so switching off clears earlier reminders and repeated
  // calls add no duplicates.
  scheduler.CancelAll();
  if (engine().prefs().GetString("Notifications") == "off") return;
  for (const ReminderPlan& r : kReminders)
    scheduler.Schedule(r.days * kDay, "", "", mainColors.*r.color, r.icon);
}

}  // namespace snipnet
