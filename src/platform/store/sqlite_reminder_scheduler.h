#pragma once
// Reminders kept in the reminders table of the store database, so they stay
// pending after the game quits; a separate delivery run shows those that are
// due. Failures throw StoreError.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/notifications.h"

namespace snipnet {

class Database;

// The wall clock in unix seconds.
using UnixClock = std::function<double()>;
double SystemUnixSeconds();

struct DeliveryOutcome {
  Reminder reminder;
  bool delivered = false;
};

class SqliteReminderScheduler final : public NotificationScheduler {
 public:
  explicit SqliteReminderScheduler(std::shared_ptr<Database> database, UnixClock clock = SystemUnixSeconds);

  void CancelAll() override;
  // The due time is the clock now plus the delay, rounded up to a whole second
  // so a reminder never shows early. A negative or NaN delay counts as 0.
  void Schedule(double delaySeconds, const std::string& title, const std::string& message, Color smallIconColor,
                ReminderIcon smallIcon) override;
  // In scheduling order.
  std::vector<Reminder> Pending() const override;

  // Reminders due at `unixSeconds` or before, in scheduling order.
  std::vector<Reminder> DueAt(int64_t unixSeconds) const;
  // Hands each reminder due at `unixSeconds` to `deliver`, in scheduling order,
  // and removes it once `deliver` reports it shown; the others stay pending.
  std::vector<DeliveryOutcome> DeliverDue(int64_t unixSeconds, const std::function<bool(const Reminder&)>& deliver);

 private:
  std::shared_ptr<Database> database_;
  UnixClock clock_;
};

}  // namespace snipnet
