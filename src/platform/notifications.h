#pragma once
// The local-notification scheduler: reminders shown after a delay, whether or
// not the game is running.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace snipnet {

enum class ReminderIcon { Bell, Clock, Event, Heart, Message, Star };
const char* ReminderIconName(ReminderIcon icon);  // "bell", "clock", ...

struct Reminder {
  double delaySeconds = 0;     // as scheduled
  int64_t dueUnixSeconds = 0;  // wall-clock time it falls due
  std::string title;
  std::string message;
  Color color;
  ReminderIcon icon = ReminderIcon::Bell;
};

class NotificationScheduler {
 public:
  virtual ~NotificationScheduler() = default;
  virtual void CancelAll() = 0;
  // Schedules one reminder with the app's icon as its large icon.
  virtual void Schedule(double delaySeconds, const std::string& title, const std::string& message,
                        Color smallIconColor, ReminderIcon smallIcon) = 0;
  virtual std::vector<Reminder> Pending() const = 0;
};

}  // namespace snipnet
